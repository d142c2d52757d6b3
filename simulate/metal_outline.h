#pragma once

#include <vector>

#include "simulate/simulate.h"

namespace simulate {

// The polygon moved outwards by `distance` along each edge's normal (mitred corners), so that
// metal faces lying on mesh lines are taken as metal by the engine.
std::vector<AxialPoint> grown_outline(std::vector<AxialPoint> polygon, double distance);

}  // namespace simulate
