/*
 * Pins the dialogue's derived numbers to exact single-precision results: the wavelength feeds the
 * aperture radius, and both feed the section count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "design/length_units.h"
#include "dialogue/dialogue.h"

namespace {

using dialogue::aperture_radius;
using dialogue::design_wavelength;
using dialogue::section_count;

// Metres per unit as the dialogue stores them, in single precision.
float metres_per(std::int32_t unit_choice) {
  // Narrowed before use, because the exact comparisons below depend on the rounded factor.
  return static_cast<float>(design::length_unit(unit_choice).metres);
}

TEST(DesignWavelength, LightSpeedOverFrequencyInTheChosenUnit) {
  // The same 10 GHz wavelength in centimetres, millimetres, inches and metres, in that order.
  EXPECT_EQ(design_wavelength(10.0f, metres_per(4)), 2.997925f);
  EXPECT_EQ(design_wavelength(10.0f, metres_per(3)), 29.979248f);
  EXPECT_EQ(design_wavelength(10.0f, metres_per(1)), 1.1802855f);
  EXPECT_EQ(design_wavelength(10.0f, metres_per(5)), 0.02997925f);
}

struct SectionCase {
  float aperture_wl;
  float in_waveg;
  std::int32_t corr_per_wl;
  std::int32_t expected;
};

TEST(SectionCount, RoundedByAddingHalfAndTruncatingTowardZero) {
  const float wl = design_wavelength(10.0f, metres_per(4));  // 2.997925 cm
  EXPECT_EQ(aperture_radius(3.0f, wl), 8.993775f);
  // The first row works out as (8.993775 - 1) * 4 / 2.997925 + 0.5 = 11.1657, giving 11 sections.
  const SectionCase cases[] = {
      {3.0f, 1.0f, 4, 11},   // the sum is 11.1657
      {1.5f, 1.0f, 0, 0},    // no corrugations: 0.5 truncated
      {0.0f, 1.0f, 2, 0},    // the sum -0.167 truncates to zero
      {0.0f, 10.0f, 2, -6},  // -6.17 truncates toward zero, not to -7
      {0.0f, 5.1f, 1, -1},   // -1.2 gives -1, not -2
  };
  for (const SectionCase& c : cases)
    EXPECT_EQ(section_count(aperture_radius(c.aperture_wl, wl), c.in_waveg, c.corr_per_wl, wl),
              c.expected)
        << c.aperture_wl << " " << c.in_waveg << " " << c.corr_per_wl;
}

TEST(SectionCount, SumBeyondTheIntegerRangeGivesTheMostNegative) {
  // 3e38 times 100 is far above the integer range, yet the expected result is the lowest integer,
  // not the highest.
  EXPECT_EQ(section_count(3e38f, 0.0f, 100, 1.0f), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
