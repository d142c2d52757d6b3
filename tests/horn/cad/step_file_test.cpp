// The STEP file read back by the modeller's reader holds one valid solid whose volume and area
// match Pappus's theorems applied to the profile (and a closed form where there is one).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "horn/cad/cad.h"
#include "reference_profiles.h"
#include "step_readback.h"
#include "support/console_capture.h"

namespace {

using cadtest::ReferenceProfile;

// The reference must not be zero. The sign of value counts: a volume of -V against V gives 2, so a
// solid turned inside out fails the limit.
double relative_difference(double value, double reference) {
  return std::abs(value - reference) / std::abs(reference);
}

class StepFile : public ::testing::TestWithParam<ReferenceProfile> {};

TEST_P(StepFile, HoldsOneSolidWithThePappusVolumeAndArea) {
  const ReferenceProfile& profile = GetParam();
  const testsupport::TempDir dir;
  const std::string path = dir.file(profile.name + ".step");
  const cad::MadeSolid made = cad::make_solid(profile.corners);
  ASSERT_TRUE(made.outcome.ok()) << made.outcome.detail;
  const cad::Outcome written = cad::write_step(path, made.solid);
  ASSERT_TRUE(written.ok()) << written.detail;

  const cadtest::StepContents step = cadtest::read_step(path);
  // A failed read leaves volume and area at zero, so the test stops here instead of comparing
  // them.
  ASSERT_TRUE(step.read) << path;
  EXPECT_EQ(step.solids, 1);
  EXPECT_TRUE(step.valid);
  // For the tube the shoelace sum is 6600, giving 2π·6600/6 = 2200π ≈ 6911.5 mm³; the 1e-6 limit
  // then allows about 0.007 mm³.
  const double volume = cadtest::pappus_volume(profile.corners);
  const double area = cadtest::pappus_area(profile.corners);
  EXPECT_LT(relative_difference(step.volume_mm3, volume), 1e-6)
      << "STEP " << step.volume_mm3 << " mm³, Pappus " << volume << " mm³";
  EXPECT_LT(relative_difference(step.area_mm2, area), 1e-6)
      << "STEP " << step.area_mm2 << " mm², Pappus " << area << " mm²";
  // The closed form checks the volume without relying on the shoelace sum; corrugated_horn and
  // conical_tube have none and skip this.
  if (profile.closed_form_volume_mm3) {
    EXPECT_LT(relative_difference(step.volume_mm3, *profile.closed_form_volume_mm3), 1e-6)
        << "STEP " << step.volume_mm3 << " mm³, closed form " << *profile.closed_form_volume_mm3;
  }
  std::printf(
      "%s: volume STEP %.9g, Pappus %.9g (rel %.2e); area STEP %.9g, Pappus %.9g (rel %.2e)\n",
      profile.name.c_str(), step.volume_mm3, volume, relative_difference(step.volume_mm3, volume),
      step.area_mm2, area, relative_difference(step.area_mm2, area));
}

// The profile name becomes the test name's suffix, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Profiles, StepFile, ::testing::ValuesIn(cadtest::reference_profiles()),
                         [](const auto& info) { return info.param.name; });

TEST(StepFileHeader, NamesAp214AndMillimetres) {
  const testsupport::TempDir dir;
  const std::string path = dir.file("tube.step");
  const cad::MadeSolid made = cad::make_solid(cadtest::reference_profiles().front().corners);
  ASSERT_TRUE(made.outcome.ok()) << made.outcome.detail;
  ASSERT_TRUE(cad::write_step(path, made.solid).ok());
  const std::string text = testsupport::read_file(path);
  // The pattern stops before the closing quote, so text after the schema name is accepted; a
  // failure prints just the first 600 characters.
  EXPECT_NE(text.find("FILE_SCHEMA(('AUTOMOTIVE_DESIGN"), std::string::npos) << text.substr(0, 600);
  EXPECT_NE(text.find("SI_UNIT(.MILLI.,.METRE.)"), std::string::npos);
  // The unprefixed metre must be absent, since lengths tied to it would read 1000 times too large.
  EXPECT_EQ(text.find("SI_UNIT($,.METRE.)"), std::string::npos);
  EXPECT_NE(text.find("MANIFOLD_SOLID_BREP"), std::string::npos);
}

}  // namespace
