// The solver's regions built from golden geometry files, against the values worked out by
// regions.py from the numbers printed in each file and the expressions it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "body/body.h"
#include "body_to_modes/body_to_modes.h"
#include "geofile/load.h"

namespace {

constexpr const char* flare45 = "tests/body/data/flare45_mm.geo";
constexpr const char* example = "tests/cases/example_console_mm/expected/files/horn.geo";
constexpr const char* one_inch = "tests/cases/nslot1_inches_exterior/expected/files/one.geo";

modes::Horn horn_of(const std::string& file) {
  const geofile::LoadResult loaded = geofile::load_file(std::string(SOURCE_DIR) + "/" + file);
  EXPECT_EQ(loaded.status, geofile::LoadStatus::ok) << file << ": " << loaded.message;
  const body::BodyBuild build = body::build_body(loaded.evaluated.horn);
  EXPECT_TRUE(build.obstacles.empty()) << file;
  return body_to_modes::horn_of(build.body.value_or(body::HornBody{}));
}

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

// Rows printed by `python3 tests/body_to_modes/regions.py FILE`, metres.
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

}  // namespace
