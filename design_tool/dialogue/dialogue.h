// The design dialogue: asks the questions in their fixed order, reads the
// answers from the current input source and derives the design values.
#pragma once

#include <cstdint>

#include "design/design.h"

namespace dialogue {

// The console as the input source, then every question up to the geometry
// file's name; returns the design they give.
design::Design run_design_dialogue();

// The writer's run: opens the geometry file, asks " Add horn exterior? " into
// add_exterior, writes the file and closes it. The file exists before the
// question is asked.
void run_geometry_writer(design::Design& design);

// Design wavelength in the length unit: (light speed / GHz) / metres per unit.
float design_wavelength(float freq_ghz, float unit_factor);

// Aperture radius in the length unit.
float aperture_radius(float aperture_wl, float design_wl);

// Number of corrugated sections, rounded by adding 0.5 and truncating.
std::int32_t section_count(float rad_out, float in_waveg, std::int32_t corr_per_wl,
                           float design_wl);

}  // namespace dialogue
