// One horn design: the dialogue's answers and the values derived from them.
// The dialogue fills it; the geometry file writer reads it. A value no step
// has written holds zero.
#pragma once

#include <array>
#include <cstdint>

namespace design {

// Constants of the design formulas, in single precision.
inline constexpr float pi = 3.1415927f;
inline constexpr float deg_to_rad = pi / 180.0f;

struct Design {
  // Input waveguide, in the chosen length unit.
  float in_waveg = 0.0f;   // radius
  float waveg_len = 0.0f;  // length

  // Length unit: a row of length_units.
  std::int32_t unit_choice = 0;     // 1 in, 2 ft, 3 mm, 4 cm, 5 m
  std::array<char, 3> unit_name{};  // " in", " ft", " mm", " cm", " m "
  float unit_factor = 0.0f;         // metres per unit

  // Frequency and the horn's shape.
  float freq_ghz = 0.0f;
  float design_wl = 0.0f;  // design wavelength, length unit
  float ridge = 0.0f;      // ridge thickness, length unit
  float flare_deg = 0.0f;  // flare angle, degrees

  // Aperture.
  std::int32_t input_mode = 0;  // 1 aperture, 2 gain
  float aperture_wl = 0.0f;     // aperture radius, wavelengths
  float gain_db = 0.0f;
  float rad_out = 0.0f;  // aperture radius, length unit

  // Corrugations.
  std::int32_t corr_per_wl = 0;
  std::int32_t nslot = 0;  // number of corrugated sections

  // Output.
  std::array<char, 40> geometry_file_name{};  // blank-padded
  std::int32_t add_exterior = 0;              // 1 yes, -1 no, 0 undecided
};

}  // namespace design
