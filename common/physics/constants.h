// Physical and mathematical constants shared by the companion tools, each defined once here.
#pragma once

#include <numbers>

namespace physics {

inline constexpr double pi = std::numbers::pi;
inline constexpr double speed_of_light = 299792458.0;          // m/s, exact
inline constexpr double free_space_impedance = 376.730313668;  // ohm (CODATA 2018)
// First zero of J1' to 15 digits: the TE11 cutoff of a circular guide of radius a is te11_root / a.
inline constexpr double te11_root = 1.84118378134066;

}  // namespace physics
