// The seven built-in gain tables: horn gain (dB) against aperture radius
// (wavelengths), one table per flare angle from 25 to 55 degrees.
#pragma once

#include <array>
#include <cstdint>

namespace gainmodel {

inline constexpr int table_count = 7;
inline constexpr int max_table_size = 40;

struct GainTable {
  float angle;          // flare angle, degrees
  float gain_limit;     // largest gain for which interpolation across angles uses the table, dB
  std::int32_t size;    // number of points
  const float* gain;    // strictly rising gains, dB: the spline abscissae
  const float* radius;  // aperture radii, wavelengths: the spline ordinates
};

// The tables' flare angles, degrees, rising: the abscissae across the angles.
extern const std::array<float, table_count> table_angle;

// Tables in order of rising flare angle; table K of the lookup is entry K - 1.
extern const std::array<GainTable, table_count> gain_tables;

}  // namespace gainmodel
