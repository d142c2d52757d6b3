#pragma once

// The metal of a body of revolution on the cylindrical grid, which takes no polygon.

#include <vector>

#include "solvers/fullwave/body_of_revolution.h"
#include "solvers/fullwave/model_plan.h"

namespace fullwave {

// The polygon's metal as boxes in (r, angle, z), each between two neighbouring z lines, over the
// radii where the polygon holds metal at their middle.
std::vector<Box> metal_boxes(const std::vector<AxialPoint>& polygon,
                             const std::vector<double>& z_lines);

}  // namespace fullwave
