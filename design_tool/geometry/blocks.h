// Internal to the writer: the file's blocks, each written in file order.
#pragma once

#include "design/design.h"

namespace geometry::detail {

// The design's choice: the exterior is added only for an answer of exactly 1.
bool exterior_added(const design::Design& design);

// Block 1: the scatterer reference list, two entries to a line.
void write_reference_list(const design::Design& design);

// Block 2: the exterior's scatterer reference line.
void write_exterior_reference();

// Block 3: the nine design variables, propag and tan_flare derived here.
void write_design_variables(const design::Design& design);

// Blocks 4 to 6: section radii, slot depths, then the section objects.
void write_sections(const design::Design& design);

// Block 7: waveg_len, x3, x4 and the horn exterior object.
void write_exterior_group(const design::Design& design);

}  // namespace geometry::detail
