// The solver's regions built from golden geometry files, against the values worked out by
// regions.py from the numbers printed in each file and the expressions it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "solvers/body_to_modes/body_to_modes.h"

namespace {

constexpr const char* flare45 = "tests/horn/body/data/flare45_mm.geo";
constexpr const char* example = "tests/cases/example_console_mm/expected/files/horn.geo";
constexpr const char* one_inch = "tests/cases/nslot1_inches_exterior/expected/files/one.geo";

body::HornBody body_of(const std::string& file) {
  const geometry_reader::LoadResult loaded =
      geometry_reader::load_file(std::string(SOURCE_DIR) + "/" + file);
  EXPECT_EQ(loaded.status, geometry_reader::LoadStatus::ok) << file << ": " << loaded.detail;
  const body::BodyBuild build = body::build_body(loaded.evaluated.horn);
  EXPECT_TRUE(build.obstacles.empty()) << file;
  return build.body.value_or(body::HornBody{});
}

modes::Horn horn_of(const std::string& file) { return body_to_modes::horn_of(body_of(file)); }

bool near(double found, double expected) {
  return std::abs(found - expected) <= 1e-9 * std::max(1e-3, std::abs(expected));
}

struct RegionCase {
  const char* file;
  int region;  // 0 the input waveguide, N section N
  double bore_radius;
  double bore_length;
  double slot_inner;  // 0 for the waveguide
  double slot_outer;
  double slot_depth;
};

// Rows printed by `python3 tests/solvers/body_to_modes/regions.py FILE`, metres.
constexpr RegionCase region_cases[] = {
    // 3 sections, 45 degrees, aperture radius one design wavelength, mm.
    {flare45, 0, 0.011, 0.02, 0, 0, 0},
    {flare45, 1, 0.0173264, 0.0063264, 0.012, 0.0173264, 0.00836286981891},
    {flare45, 2, 0.0236528, 0.0063264, 0.0183264, 0.0236528, 0.00809470129997},
    {flare45, 3, 0.0299792, 0.0063264, 0.0246528, 0.0299792, 0.00794912145059},
    // The README example: 2 sections, 10 degrees, mm.
    {example, 0, 0.011, 0.02, 0, 0, 0},
    {example, 1, 0.02798445, 0.0963235919627, 0.012, 0.02798445, 0.00798720445127},
    {example, 2, 0.0449689, 0.0963235919627, 0.02898445, 0.0449689, 0.00777854391773},
    // 1 section in inches.
    {one_inch, 0, 0.01016, 0.0762, 0, 0, 0},
    {one_inch, 1, 0.035975036, 0.0709262741435, 0.01143, 0.035975036, 0.00786226289194},
};

class Regions : public ::testing::TestWithParam<RegionCase> {};

TEST_P(Regions, MatchTheNumbersInTheFile) {
  const RegionCase& c = GetParam();
  const modes::Horn horn = horn_of(c.file);
  ASSERT_GT(horn.bores.size(), static_cast<std::size_t>(c.region));
  ASSERT_EQ(horn.slots.size() + 1, horn.bores.size());
  EXPECT_EQ(modes::check_horn(horn, 10).fault, modes::Fault::none);
  const modes::Bore& bore = horn.bores[static_cast<std::size_t>(c.region)];
  EXPECT_PRED2(near, bore.radius, c.bore_radius);
  EXPECT_PRED2(near, bore.length, c.bore_length);
  if (c.region == 0) return;
  const std::optional<modes::Slot>& slot = horn.slots[static_cast<std::size_t>(c.region - 1)];
  ASSERT_TRUE(slot.has_value());
  EXPECT_PRED2(near, slot->inner, c.slot_inner);
  EXPECT_PRED2(near, slot->outer, c.slot_outer);
  EXPECT_PRED2(near, slot->depth, c.slot_depth);
}

INSTANTIATE_TEST_SUITE_P(GoldenFiles, Regions, ::testing::ValuesIn(region_cases),
                         [](const auto& info) {
                           const std::string file = info.param.file;
                           const auto slash = file.rfind('/');
                           const auto dot = file.rfind('.');
                           return file.substr(slash + 1, dot - slash - 1) + "_region_" +
                                  std::to_string(info.param.region);
                         });

// Every region of the file is there, no more.
TEST(RegionCount, OnePerSectionAfterTheWaveguide) {
  EXPECT_EQ(horn_of(flare45).bores.size(), 4u);
  EXPECT_EQ(horn_of(example).bores.size(), 3u);
  EXPECT_EQ(horn_of(one_inch).bores.size(), 2u);
}

// The outside runs from the axis across the aperture and rim, through the outer wall's nodes, to
// the axis behind the waveguide's end, in pieces of at most the step. Where the back cone runs
// past that end (the README's example) it stops on the cone at the end's plane, the cut the body
// test worked out: (-212.647183925, 27.1251366369) mm.
TEST(OutsideCurve, ClosedThroughTheOutlineInShortPieces) {
  struct Case {
    const char* file;
    std::vector<body::Point> through;  // mm, in order
  };
  const body::HornBody straight = body_of(flare45);
  const body::HornBody folded = body_of(example);
  ASSERT_FALSE(straight.exterior.folds_back);
  ASSERT_TRUE(folded.exterior.folds_back);
  const auto& n = straight.exterior.nodes;
  const Case cases[] = {
      {flare45, {{0, straight.aperture_radius}, n[0], n[1], n[2], n[3], {n[3].z, 0}}},
      {example,
       {{0, folded.aperture_radius},
        folded.exterior.nodes[0],
        folded.exterior.nodes[1],
        {-212.647183925, 27.1251366369},
        {-212.647183925, 0}}}};
  constexpr double step = 0.002;  // m
  for (const Case& c : cases) {
    const std::vector<moment_method::CurvePoint> curve =
        body_to_modes::outside_curve(body_of(c.file), step);
    ASSERT_GE(curve.size(), 3u) << c.file;
    EXPECT_EQ(curve.front().z, 0.0);
    EXPECT_EQ(curve.front().r, 0.0);
    EXPECT_EQ(curve.back().r, 0.0) << c.file;
    std::size_t at = 0;
    for (const body::Point& p : c.through) {
      while (at < curve.size() && !(near(curve[at].z * 1000, p.z) && near(curve[at].r * 1000, p.r)))
        ++at;
      EXPECT_LT(at, curve.size()) << c.file << ": (" << p.z << ", " << p.r << ") not in order";
    }
    for (std::size_t i = 1; i < curve.size(); ++i) {
      const double piece = std::hypot(curve[i].z - curve[i - 1].z, curve[i].r - curve[i - 1].r);
      EXPECT_GT(piece, 0.0) << c.file << " piece " << i;
      EXPECT_LE(piece, step * (1 + 1e-12)) << c.file << " piece " << i;
    }
  }
}

}  // namespace
