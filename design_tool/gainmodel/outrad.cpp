// Aperture lookup: aperture radius from gain and flare angle over the gain tables.
#include <array>
#include <cstdint>

#include "gainmodel/gainmodel.h"
#include "textio/channel_numbers.h"
#include "textio/record.h"

namespace {

using gainmodel::gain_tables;
using gainmodel::max_table_size;
using gainmodel::table_count;

// Run-wide state, zero at start.
std::array<std::array<float, max_table_size>, table_count> table_d2;  // fitted second derivatives
std::array<float, table_count> angle_radius;  // per-table radii of the latest interpolation

// Both ends natural.
constexpr float natural_slope = 1e30f;

// Radius of table k at `gain`, from its fitted spline.
float spline_radius(int k, float gain) {
  const gainmodel::GainTable& table = gain_tables[k];
  float radius = 0.0f;
  SPLINT(table.gain, table.radius, table_d2[k].data(), table.size, gain, radius);
  return radius;
}

// The radius table: an empty record, the header, one row per table used.
void write_radius_table(std::int32_t m) {
  using namespace textio;
  write_record(console_output_unit, {EndRecord{}, Literal{" Flare    Radius"}});
  for (std::int32_t k = 0; k < m; ++k) {
    // clang-format off
    write_record(console_output_unit,
                 {FixedField{gain_tables[k].angle, 5, 1}, FixedField{angle_radius[k], 11, 5}});
    // clang-format on
  }
}

}  // namespace

// Aperture radius in wavelengths for a flare angle (degrees) and a gain (dB);
// a flare angle of 0 or below fits the gain tables' splines and returns 0.
float OUTRAD(float flare, float gain) {
  if (flare <= 0.0f) {
    for (int k = 0; k < table_count; ++k) {
      const gainmodel::GainTable& table = gain_tables[k];
      SPLINE(table.gain, table.radius, table.size, natural_slope, natural_slope,
             table_d2[k].data());
    }
    return 0.0f;
  }

  // A tabulated angle, within its table's gains.
  for (int k = 0; k < table_count; ++k) {
    const gainmodel::GainTable& table = gain_tables[k];
    if (flare == table.angle && gain <= table.gain[table.size - 1]) return spline_radius(k, gain);
  }

  // Across the angles whose gain limit the gain does not exceed: always the first m.
  std::int32_t m = 0;
  for (int k = 0; k < table_count; ++k) {
    if (!(gain <= gain_tables[k].gain_limit)) break;
    angle_radius[k] = spline_radius(k, gain);
    m = k + 1;
  }

  float result = angle_radius[0];
  if (m >= 2) {
    result = ALGIP(flare, gainmodel::table_angle.data(), angle_radius.data(), m);
  }
  write_radius_table(m);
  return result;
}

namespace gainmodel {

void reset_gain_model() {
  table_d2 = {};
  angle_radius = {};
}

}  // namespace gainmodel
