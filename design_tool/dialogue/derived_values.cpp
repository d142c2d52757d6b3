// The dialogue's derived values. Each formula is carried in extended
// precision and rounded to single precision only where a value is stored.
#include <cmath>
#include <limits>

#include "dialogue/dialogue.h"

namespace dialogue {

namespace {

constexpr float light_speed = 0.2997925f;  // metres per nanosecond
constexpr long double rounding_addend = 0.5L;

}  // namespace

float design_wavelength(float freq_ghz, float unit_factor) {
  return static_cast<float>(static_cast<long double>(light_speed) / freq_ghz / unit_factor);
}

float aperture_radius(float aperture_wl, float design_wl) {
  return static_cast<float>(static_cast<long double>(aperture_wl) * design_wl);
}

std::int32_t section_count(float rad_out, float in_waveg, std::int32_t corr_per_wl,
                           float design_wl) {
  long double sum =
      (static_cast<long double>(rad_out) - in_waveg) * corr_per_wl / design_wl + rounding_addend;
  long double truncated = std::trunc(sum);
  // Like the processor's own conversion, a sum beyond the integer range (or
  // not a number) gives the most negative integer.
  if (!(truncated >= std::numeric_limits<std::int32_t>::min() &&
        truncated <= std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(truncated);
}

}  // namespace dialogue
