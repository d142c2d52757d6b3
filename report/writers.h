#pragma once

#include <ostream>

#include "report/horn_report.h"

namespace report {

// The writers of a report. Lengths are in the file's unit; a value that could not be evaluated
// is "n/a" in the text, an empty CSV field, null in JSON, and left out of the drawing.

// The report on standard output: the summary, one table row per section, then the warnings.
void write_text_report(std::ostream& out, const HornReport& report);

// One header line, then one line per section: N and the table's values, with every digit a
// double holds. The header names the unit ("axis_in_mm").
void write_csv(std::ostream& out, const HornReport& report);

// One JSON object: "file", "summary", "variables" (name to value, in file order, null when
// without value), "sections", "exterior", "warnings" and "problems".
void write_json(std::ostream& out, const HornReport& report);

// Size of the drawing in pixels.
inline constexpr int svg_width = 1200;
inline constexpr int svg_height = 600;

// An SVG drawing: on the left the horn's half-section to scale, mirrored about the axis (metal
// filled, the air of the input waveguide, the bores and the slots, the outline as written where
// it folds back past the feed plane, the aperture and feed planes, the cone of the flare angle,
// and w, t, d_N and L labelled on the last section); on the right the slot depth of each section
// in wavelengths against the band λ/4 to λ/2. The report's body must have been built.
void write_svg(std::ostream& out, const HornReport& report);

}  // namespace report
