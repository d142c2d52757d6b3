#pragma once

#include <vector>

#include "solvers/fullwave/body_of_revolution.h"

namespace fullwave {

// The polygon moved outwards by `distance` along each edge's normal (mitred corners), so that
// metal faces lying on mesh lines are taken as metal by the engine.
std::vector<AxialPoint> grown_outline(std::vector<AxialPoint> polygon, double distance);

}  // namespace fullwave
