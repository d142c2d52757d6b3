#pragma once

// Mesh lines along one axis of the model: through the lines the geometry fixes, graded between
// them.

#include <vector>

namespace fullwave {

// Mesh lines through every fixed line, graded by about `growth` between neighbours (within
// 10 %) and never wider than `max_step`; fixed lines closer than `merge_below` become one.
std::vector<double> smooth_mesh_lines(std::vector<double> fixed, double max_step, double growth,
                                      double merge_below);

}  // namespace fullwave
