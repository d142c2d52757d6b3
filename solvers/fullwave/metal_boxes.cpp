#include <algorithm>
#include <numbers>

#include "solvers/fullwave/metal_boxes.h"

namespace fullwave {

namespace {

// The radii where a horizontal line at z crosses the polygon's edges, in order: metal lies
// between the first and the second, the third and the fourth, ...
std::vector<double> crossings(const std::vector<AxialPoint>& polygon, double z) {
  std::vector<double> r;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const AxialPoint& p = polygon[i];
    const AxialPoint& q = polygon[(i + 1) % polygon.size()];
    if ((p.z_mm <= z) != (q.z_mm <= z))
      r.push_back(p.r_mm + (z - p.z_mm) * (q.r_mm - p.r_mm) / (q.z_mm - p.z_mm));
  }
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

std::vector<Box> metal_boxes(const std::vector<AxialPoint>& polygon,
                             const std::vector<double>& z_lines) {
  std::vector<Box> boxes;
  for (std::size_t n = 0; n + 1 < z_lines.size(); ++n) {
    const double z0 = z_lines[n];
    const double z1 = z_lines[n + 1];
    const std::vector<double> r = crossings(polygon, 0.5 * (z0 + z1));
    for (std::size_t i = 0; i + 1 < r.size(); i += 2) {
      // A box that continues the one below it over the same radii grows instead.
      auto below = std::find_if(boxes.begin(), boxes.end(), [&](const Box& b) {
        return b.hi[2] == z0 && b.lo[0] == r[i] && b.hi[0] == r[i + 1];
      });
      if (below != boxes.end()) {
        below->hi[2] = z1;
        continue;
      }
      boxes.push_back({{r[i], -std::numbers::pi, z0}, {r[i + 1], std::numbers::pi, z1}});
    }
  }
  return boxes;
}

}  // namespace fullwave
