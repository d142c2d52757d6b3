// The generating curve as straight segments, and the checks it must pass.
#pragma once

#include <vector>

#include "solvers/moment_method/moment_method.h"

namespace moment_method {

struct Segment {
  CurvePoint start;
  double length = 0.0;
  double dr = 0.0, dz = 0.0;  // the unit tangent's r and z components
  CurvePoint at(double u) const { return {start.z + u * length * dz, start.r + u * length * dr}; }
};

Status check_curve(const std::vector<CurvePoint>& curve, double k);

std::vector<Segment> segments(const std::vector<CurvePoint>& curve);

// The unknown of the triangle on curve node `node`, or -1 on the axis's two end nodes.
inline int basis_index(int node, int nodes) {
  return node >= 1 && node + 1 < nodes ? node - 1 : -1;
}

}  // namespace moment_method
