// The binary STL, checked by admesh: a closed, consistently oriented surface in one part whose
// volume approaches the solid's as the chordal tolerance shrinks.
//
// Bound: every facet lies within the tolerance δ of the surface, so the enclosed volume differs
// from the solid's by at most δ times the surface area A: |V_stl − V_step| ≤ δ·A.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "admesh_report.h"
#include "horn/cad/cad.h"
#include "reference_profiles.h"
#include "step_readback.h"
#include "support/console_capture.h"

namespace {

using cadtest::admesh_report;
using cadtest::ReferenceProfile;
using cadtest::value_after;

// The facet count in the binary STL file's header.
double facets_in(const std::string& stl) {
  const std::string bytes = testsupport::read_file(stl);
  std::uint32_t facets = 0;
  if (bytes.size() >= 84) std::memcpy(&facets, bytes.data() + 80, sizeof facets);
  return facets;
}

class StlFile : public ::testing::TestWithParam<ReferenceProfile> {};

TEST_P(StlFile, IsClosedAndItsVolumeConvergesToTheSolid) {
  if (!cadtest::have_admesh()) GTEST_SKIP() << "admesh is not installed";
  const ReferenceProfile& profile = GetParam();
  const testsupport::TempDir dir;
  const cad::MadeSolid made = cad::make_solid(profile.corners);
  ASSERT_TRUE(made.outcome.ok()) << made.outcome.detail;
  const std::string step_path = dir.file("solid.step");
  ASSERT_TRUE(cad::write_step(step_path, made.solid).ok());
  const cadtest::StepContents step = cadtest::read_step(step_path);
  ASSERT_TRUE(step.read);

  double previous_error = INFINITY;
  for (const double tolerance : {0.01, 0.002}) {
    SCOPED_TRACE("tolerance " + std::to_string(tolerance) + " mm");
    const std::string stl = dir.file("solid.stl");
    const cad::Outcome written = cad::write_stl(stl, made.solid, tolerance);
    ASSERT_TRUE(written.ok()) << written.detail;
    const double facets = facets_in(stl);
    const double estimate = cad::estimate_stl_facets(made.solid, tolerance).facets;
    EXPECT_GT(estimate, facets * 0.67);
    EXPECT_LT(estimate, facets * 1.5);
    const std::string report = admesh_report(dir, stl);
    ASSERT_FALSE(report.empty()) << "admesh failed on " << stl;
    EXPECT_TRUE(cadtest::is_closed_mesh(report));
    const std::optional<double> volume = value_after(report, "Volume");
    ASSERT_TRUE(volume) << report;
    const double error = std::abs(*volume - step.volume_mm3);
    EXPECT_LE(error, tolerance * step.area_mm2)
        << "STL " << *volume << " mm³, STEP " << step.volume_mm3 << " mm³";
    EXPECT_LT(error, previous_error);
    previous_error = error;
    std::printf(
        "%s, tolerance %g mm: %.0f facets (estimated %.0f), volume STL %.6f, STEP %.6f, |diff| "
        "%.4g <= %.4g\n",
        profile.name.c_str(), tolerance, facets, estimate, *volume, step.volume_mm3, error,
        tolerance * step.area_mm2);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, StlFile, ::testing::ValuesIn(cadtest::reference_profiles()),
                         [](const auto& info) { return info.param.name; });

// The corrugated horn's mesh is refused before any work when it would pass the limit on facets,
// with the smallest tolerance that fits; an earlier file stays as it was and nothing is left
// beside it. At that tolerance the mesh is written and keeps near the limit.
TEST(StlLimit, RefusedWithTheToleranceThatFits) {
  constexpr double limit = 5000;
  constexpr cad::StlLimits limits{limit, limit};
  const testsupport::TempDir dir;
  const cad::MadeSolid made = cad::make_solid(cadtest::reference_profiles()[2].corners);
  ASSERT_TRUE(made.outcome.ok()) << made.outcome.detail;
  const std::string stl = dir.file("horn.stl");
  std::ofstream(stl) << "earlier";

  const cad::Outcome refused = cad::write_stl(stl, made.solid, 0.0005, limits);
  EXPECT_EQ(refused.status, cad::Status::too_large);
  EXPECT_NE(refused.detail.find(stl + ": not written: the STL mesh at a tolerance of 0.0005 mm "
                                      "would have about "),
            std::string::npos)
      << refused.detail;
  EXPECT_NE(refused.detail.find("facets, more than the limit of 5000"), std::string::npos);
  EXPECT_EQ(testsupport::read_file(stl), "earlier");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  const std::string lead = "; a tolerance of ";
  const std::size_t at = refused.detail.find(lead);
  ASSERT_NE(at, std::string::npos) << refused.detail;
  double fitting = 0;
  const char* first = refused.detail.data() + at + lead.size();
  std::from_chars(first, refused.detail.data() + refused.detail.size(), fitting);
  EXPECT_NE(refused.detail.find(" mm or more fits", at), std::string::npos) << refused.detail;
  ASSERT_GT(fitting, 0.0005);
  EXPECT_EQ(cad::write_stl(stl, made.solid, fitting * 0.9, limits).status, cad::Status::too_large);
  const cad::Outcome written = cad::write_stl(stl, made.solid, fitting, limits);
  ASSERT_TRUE(written.ok()) << written.detail;
  EXPECT_LE(facets_in(stl), limit * 1.5);
  EXPECT_GT(facets_in(stl), limit * 0.5);
  std::printf("refused: %s; written at %g mm: %.0f facets\n", refused.detail.c_str(), fitting,
              facets_in(stl));
}

TEST(StlLimit, NoToleranceFitsBelowTheCoarsestMesh) {
  const testsupport::TempDir dir;
  const cad::MadeSolid made = cad::make_solid(cadtest::reference_profiles()[2].corners);
  ASSERT_TRUE(made.outcome.ok()) << made.outcome.detail;
  const cad::Outcome refused = cad::write_stl(dir.file("horn.stl"), made.solid, 0.01, {100, 100});
  EXPECT_EQ(refused.status, cad::Status::too_large);
  EXPECT_NE(refused.detail.find("no tolerance fits: even at "), std::string::npos)
      << refused.detail;
  EXPECT_FALSE(std::filesystem::exists(dir.file("horn.stl")));
}

}  // namespace
