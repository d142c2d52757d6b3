// The program-wide design values of one run, owned by the dialogue and read
// by the geometry file writer. Storage that no step has written holds zero.
#pragma once

#include <array>
#include <cstdint>

namespace design {

// Start-up constants.
extern float pi;          // 3.1415927
extern float deg_to_rad;  // pi / 180

// Input waveguide, in the chosen length unit.
extern float in_waveg;   // radius
extern float waveg_len;  // length

// Length unit.
extern std::int32_t unit_choice;            // 1 in, 2 ft, 3 mm, 4 cm, 5 m
extern std::array<char, 3> unit_name;       // " in", " ft", " mm", " cm", " m "
extern float unit_factor;                   // metres per unit

// Frequency and the horn's shape.
extern float freq_ghz;
extern float design_wl;  // design wavelength, length unit
extern float ridge;      // ridge thickness, length unit
extern float flare_deg;  // flare angle, degrees

// Aperture.
extern std::int32_t input_mode;  // 1 aperture, 2 gain
extern float aperture_wl;        // aperture radius, wavelengths
extern float gain_db;
extern float rad_out;            // aperture radius, length unit

// Corrugations.
extern std::int32_t corr_per_wl;
extern std::int32_t nslot;  // number of corrugated sections

// Output.
extern std::array<char, 40> geometry_file_name;
extern std::int32_t add_exterior;  // 1 yes, -1 no, 0 undecided

// Sets every value back to its state at program start (all zero).
void reset_design_values();

}  // namespace design
