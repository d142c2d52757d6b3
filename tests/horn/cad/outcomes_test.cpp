// Profiles that are no closed simple polygon in r >= 0, and files that cannot be written, each
// give their named status and a detail that says where; the stages print nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "horn/cad/cad.h"
#include "support/console_capture.h"

namespace {

// A profile that must be refused. detail_words need only occur somewhere in the detail; name
// becomes part of the test's name, so it holds letters, digits and underscores only.
struct ProfileCase {
  std::string name;
  std::vector<cad::ProfilePoint> corners;
  cad::Status status;
  std::string detail_words;
};

// gtest finds this by its argument type and prints the name instead of the object's bytes.
void PrintTo(const ProfileCase& bad, std::ostream* out) { *out << bad.name; }

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Corners are numbered from 1. closed_two_corners gives three, but the last repeats the first and
// does not count, so 2 are left. repeated_corner has corners 2 and 3 equal and names the first of
// them. In bow_tie the edges (0,1)-(1,2) and (1,1)-(0,2) cross at (0.5, 1.5). In corner_on_edge
// corner 4, (2,1), lies on the edge from (0,1) to (4,1).
const std::vector<ProfileCase> profile_cases = {
    {"empty", {}, cad::Status::too_few_points, "0 corners"},
    {"two_corners", {{0, 1}, {1, 1}}, cad::Status::too_few_points, "2 corners"},
    {"closed_two_corners", {{0, 1}, {1, 1}, {0, 1}}, cad::Status::too_few_points, "2 corners"},
    {"not_a_number", {{0, 1}, {1, nan}, {1, 2}}, cad::Status::not_finite, "corner 2"},
    {"infinite", {{0, 1}, {1, 1}, {inf, 2}}, cad::Status::not_finite, "corner 3"},
    {"below_axis", {{0, 1}, {1, -0.5}, {1, 2}}, cad::Status::below_axis, "corner 2"},
    {"repeated_corner", {{0, 1}, {1, 1}, {1, 1}, {1, 2}}, cad::Status::repeated_corner, "corner 2"},
    {"on_one_line", {{0, 1}, {1, 2}, {3, 4}}, cad::Status::no_area, "one line"},
    {"bow_tie", {{0, 1}, {1, 2}, {1, 1}, {0, 2}}, cad::Status::self_intersecting, "meet"},
    {"turns_back", {{0, 1}, {2, 1}, {1, 1}, {1, 2}}, cad::Status::self_intersecting, "turns back"},
    {"corner_on_edge",
     {{0, 1}, {4, 1}, {4, 3}, {2, 1}, {0, 3}},
     cad::Status::self_intersecting,
     "meet"},
    {"overlapping_edges",
     {{0, 1}, {4, 1}, {4, 2}, {3, 2}, {3, 1}, {1, 1}, {1, 2}, {0, 2}},
     cad::Status::self_intersecting,
     "meet"},
};

TEST(Profile, MoreCornersThanTheLimitAreRefusedBeforeAnyWork) {
  std::vector<cad::ProfilePoint> corners;
  // The <= gives one corner more than the limit. The last corner is (20000, 1), so the closing
  // edge along r = 1 runs through every second corner; getting too_large and not self_intersecting
  // shows that the size is checked first.
  for (std::size_t i = 0; i <= cad::max_profile_corners; ++i)
    corners.push_back({static_cast<double>(i), 1.0 + static_cast<double>(i % 2)});
  const cad::MadeSolid made = cad::make_solid(corners);
  EXPECT_EQ(made.outcome.status, cad::Status::too_large);
  EXPECT_NE(made.outcome.detail.find("20001 corners, more than the limit of 20000"),
            std::string::npos)
      << made.outcome.detail;
  EXPECT_TRUE(made.solid.empty());
}

class BadProfile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(BadProfile, GivesItsStatusAndNoSolid) {
  const ProfileCase& bad = GetParam();
  const cad::MadeSolid made = cad::make_solid(bad.corners);
  EXPECT_EQ(made.outcome.status, bad.status);
  EXPECT_NE(made.outcome.detail.find(bad.detail_words), std::string::npos) << made.outcome.detail;
  EXPECT_TRUE(made.solid.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadProfile, ::testing::ValuesIn(profile_cases),
                         [](const auto& info) { return info.param.name; });

// A good profile for the file tests: a tube 5 long with a bore of radius 10 and a wall 2 thick.
const std::vector<cad::ProfilePoint> ring = {{0, 10}, {5, 10}, {5, 12}, {0, 12}};

TEST(Files, UnwritablePathIsNamed) {
  const testsupport::TempDir dir;
  const std::string path = dir.file("missing-folder/horn");
  const cad::MadeSolid made = cad::make_solid(ring);
  ASSERT_TRUE(made.outcome.ok()) << made.outcome.detail;
  // Both files are tried while the list is being built, before the loop body runs. path has no
  // ending, so it is found in the detail of either.
  for (const cad::Outcome& outcome : {cad::write_step(path + ".step", made.solid),
                                      cad::write_stl(path + ".stl", made.solid, 0.1)}) {
    EXPECT_EQ(outcome.status, cad::Status::unwritable_path);
    EXPECT_NE(outcome.detail.find(path), std::string::npos) << outcome.detail;
    EXPECT_NE(outcome.detail.find(": cannot write the file: No such file or directory"),
              std::string::npos)
        << outcome.detail;
  }
}

TEST(Files, EmptySolidIsRefused) {
  const testsupport::TempDir dir;
  const cad::Solid empty;
  EXPECT_EQ(cad::write_step(dir.file("a.step"), empty).status, cad::Status::no_solid);
  EXPECT_EQ(cad::write_stl(dir.file("a.stl"), empty, 0.1).status, cad::Status::no_solid);
}

TEST(Files, StlToleranceMustBePositiveAndFinite) {
  const testsupport::TempDir dir;
  const cad::MadeSolid made = cad::make_solid(ring);
  ASSERT_TRUE(made.outcome.ok()) << made.outcome.detail;
  // nan is neither above nor below 0 and inf is above it, so a plain test for tolerance <= 0 would
  // let both through.
  for (const double tolerance : {0.0, -0.1, nan, inf}) {
    EXPECT_EQ(cad::write_stl(dir.file("a.stl"), made.solid, tolerance).status,
              cad::Status::bad_tolerance)
        << tolerance;
  }
}

TEST(Files, MovedSolidStillWrites) {
  const testsupport::TempDir dir;
  cad::MadeSolid made = cad::make_solid(ring);
  ASSERT_TRUE(made.outcome.ok()) << made.outcome.detail;
  const cad::Solid moved = std::move(made.solid);
  // The moved-from solid must report itself empty, while the new owner still has the shape to
  // write.
  EXPECT_TRUE(made.solid.empty());
  EXPECT_TRUE(cad::write_step(dir.file("a.step"), moved).ok());
}

TEST(Stages, PrintNothing) {
  const testsupport::TempDir dir;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // All four calls, the refused one included, run between the start of the capture and the reading
  // of it. The expectations come after, so that their own failure text is not swallowed.
  const cad::MadeSolid made = cad::make_solid(ring);
  const cad::Outcome step = cad::write_step(dir.file("a.step"), made.solid);
  const cad::Outcome stl = cad::write_stl(dir.file("a.stl"), made.solid, 0.1);
  const cad::Outcome refused = cad::write_step(dir.file("missing/a.step"), made.solid);
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(made.outcome.ok() && step.ok() && stl.ok() && !refused.ok());
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
}

}  // namespace
