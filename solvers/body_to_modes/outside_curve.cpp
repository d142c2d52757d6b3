#include <algorithm>
#include <cmath>

#include "solvers/body_to_modes/body_to_modes.h"

namespace body_to_modes {

std::vector<moment_method::CurvePoint> outside_curve(const body::HornBody& body, double step) {
  const double m = body.mm_per_unit / 1000.0;
  const auto& nodes = body.exterior.nodes;
  std::vector<moment_method::CurvePoint> corners = {{0.0, 0.0}, {0.0, body.aperture_radius * m}};
  corners.push_back({nodes[0].z * m, nodes[0].r * m});
  corners.push_back({nodes[1].z * m, nodes[1].r * m});
  if (body.exterior.folds_back) {
    // The back cone meets the waveguide's end (x4) before its radius: the metal closes there.
    const body::Point a = nodes[1], b = nodes[2];
    const double r = a.r + (b.r - a.r) * (nodes[3].z - a.z) / (b.z - a.z);
    corners.push_back({nodes[3].z * m, r * m});
  } else {
    corners.push_back({nodes[2].z * m, nodes[2].r * m});
    corners.push_back({nodes[3].z * m, nodes[3].r * m});
  }
  corners.push_back({nodes[3].z * m, 0.0});

  // Each side cut into equal pieces no longer than `step`; the corners kept exactly.
  std::vector<moment_method::CurvePoint> curve = {corners.front()};
  for (std::size_t c = 1; c < corners.size(); ++c) {
    const moment_method::CurvePoint a = corners[c - 1], b = corners[c];
    const double length = std::hypot(b.z - a.z, b.r - a.r);
    if (length == 0.0) continue;
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int i = 1; i < pieces; ++i)
      curve.push_back({a.z + (b.z - a.z) * i / pieces, a.r + (b.r - a.r) * i / pieces});
    curve.push_back(b);
  }
  return curve;
}

}  // namespace body_to_modes
