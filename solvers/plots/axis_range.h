#pragma once

#include <vector>

#include "solvers/plots/plots.h"

namespace plots {

enum class Direction { x, y };

// The axis' fixed range, or the span of the curves' finite values along it, padded on the y axis.
// An axis without finite values gets 0 to 1; a single value gets one unit either side.
Range axis_range(const Axis& axis, const std::vector<Curve>& curves, Direction direction);

}  // namespace plots
