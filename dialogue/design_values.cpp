/*
 * Holds the storage for the design values, which is zero before any code runs because it has
 * static duration; reset_design_values restores that state for another run in the same process.
 */
#include "dialogue/design_values.h"

namespace design {

float pi;
float deg_to_rad;
float in_waveg;
float waveg_len;
std::int32_t unit_choice;
std::array<char, 3> unit_name;
float unit_factor;
float freq_ghz;
float design_wl;
float ridge;
float flare_deg;
std::int32_t input_mode;
float aperture_wl;
float gain_db;
float rad_out;
std::int32_t corr_per_wl;
std::int32_t nslot;
std::array<char, 40> geometry_file_name;
std::int32_t add_exterior;

void reset_design_values() {
  pi = deg_to_rad = 0.0f;
  in_waveg = waveg_len = 0.0f;
  unit_choice = 0;
  // Empty braces fill the characters with NULs, not blanks.
  unit_name = {};
  unit_factor = 0.0f;
  freq_ghz = design_wl = ridge = flare_deg = 0.0f;
  input_mode = 0;
  aperture_wl = gain_db = rad_out = 0.0f;
  corr_per_wl = nslot = 0;
  geometry_file_name = {};
  add_exterior = 0;
}

}  // namespace design
