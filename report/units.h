#pragma once

#include <optional>
#include <string_view>

namespace report {

// Metres in one length unit named as in the geometry file: "in", "ft", "mm", "cm" or "m";
// nothing for any other name.
std::optional<double> metres_per_unit(std::string_view name);

// Speed of light in vacuum, metres per second: a frequency from a wavelength.
inline constexpr double speed_of_light = 299792458.0;

}  // namespace report
