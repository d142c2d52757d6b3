// The design dialogue: asks the questions in their fixed order, reads the
// answers from the current input source and derives the design values.
#pragma once

#include <cstdint>

namespace dialogue {

// Start-up constants, and the console as the input source.
void set_start_up_constants();

// Start-up constants, then every question up to the geometry file's name.
// The writer's run and the end of the run follow in main.
void run_design_dialogue();

// Design wavelength in the length unit: (light speed / GHz) / metres per unit.
float design_wavelength(float freq_ghz, float unit_factor);

// Aperture radius in the length unit.
float aperture_radius(float aperture_wl, float design_wl);

// Number of corrugated sections, rounded by adding 0.5 and truncating.
std::int32_t section_count(float rad_out, float in_waveg, std::int32_t corr_per_wl,
                           float design_wl);

}  // namespace dialogue
