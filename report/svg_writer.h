#pragma once

#include <ostream>

#include "body/body.h"
#include "report/horn_report.h"

namespace report {

// Size of the drawing in pixels.
inline constexpr int svg_width = 1200;
inline constexpr int svg_height = 600;

// An SVG drawing: on the left the horn's half-section to scale, mirrored about the axis (metal
// filled, the air of the input waveguide, the bores and the slots, the outline as written where
// it folds back past the feed plane, the aperture and feed planes, the cone of the flare angle,
// and w, t, d_N and L labelled on the last section); on the right the slot depth of each section
// in wavelengths against the band λ/4 to λ/2.
void write_svg(std::ostream& out, const HornReport& report, const body::HornBody& body);

}  // namespace report
