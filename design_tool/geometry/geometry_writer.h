// The geometry file writer: the horn described in the analysis program's
// object syntax.
#pragma once

#include "design/design.h"

namespace geometry {

// Opens the file named by the design's geometry_file_name on channel 25,
// creating it when missing; nothing is written yet.
void open_geometry_file(const design::Design& design);

// Writes every block of the design to the open file, the exterior only when
// add_exterior is 1, and closes the file.
void write_geometry_file(const design::Design& design);

}  // namespace geometry
