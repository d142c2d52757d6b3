#pragma once

#include <ostream>

#include "report/horn_report.h"

namespace report {

// Size of the drawing in pixels.
inline constexpr int svg_width = 1200;
inline constexpr int svg_height = 600;

// An SVG drawing: on the left the half-profile in the z-r plane to scale (the stepped radius of
// each section, the cone at the flare angle, the input waveguide, the exterior outline when the
// file has one, the axis, and axes with the unit); on the right the slot depth of each section
// in wavelengths against the band λ/4 to λ/2. Values that could not be evaluated are left out.
void write_svg(std::ostream& out, const HornReport& report);

}  // namespace report
