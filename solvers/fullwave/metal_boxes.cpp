#include <algorithm>
#include <numbers>

#include "solvers/fullwave/metal_boxes.h"

namespace fullwave {

namespace {

// For each interval between neighbouring z lines, the radii where a horizontal line at its middle
// crosses the polygon's edges, in order: metal lies between the first and the second, the third
// and the fourth, ... Each edge goes only to the intervals whose middles it spans, so the work
// grows with the crossings, not with edges times intervals.
std::vector<std::vector<double>> crossings(const std::vector<AxialPoint>& polygon,
                                           const std::vector<double>& z_lines) {
  std::vector<double> middles;
  for (std::size_t n = 0; n + 1 < z_lines.size(); ++n)
    middles.push_back(0.5 * (z_lines[n] + z_lines[n + 1]));
  std::vector<std::vector<double>> r(middles.size());
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const AxialPoint& p = polygon[i];
    const AxialPoint& q = polygon[(i + 1) % polygon.size()];
    // (p.z <= z) != (q.z <= z) holds for z from the lower end up to, not including, the upper.
    const auto [lo, hi] = std::minmax(p.z_mm, q.z_mm);
    const auto first = std::lower_bound(middles.begin(), middles.end(), lo);
    const auto end = std::lower_bound(first, middles.end(), hi);
    for (auto z = first; z != end; ++z)
      r[static_cast<std::size_t>(z - middles.begin())].push_back(
          p.r_mm + (*z - p.z_mm) * (q.r_mm - p.r_mm) / (q.z_mm - p.z_mm));
  }
  for (std::vector<double>& radii : r) std::sort(radii.begin(), radii.end());
  return r;
}

}  // namespace

std::vector<Box> metal_boxes(const std::vector<AxialPoint>& polygon,
                             const std::vector<double>& z_lines) {
  std::vector<Box> boxes;
  const std::vector<std::vector<double>> radii = crossings(polygon, z_lines);
  // The boxes that end at the current interval's lower line, in the order made: only they can
  // grow into it.
  std::vector<std::size_t> open;
  for (std::size_t n = 0; n + 1 < z_lines.size(); ++n) {
    const double z0 = z_lines[n];
    const double z1 = z_lines[n + 1];
    const std::vector<double>& r = radii[n];
    std::vector<std::size_t> reached = open;
    for (std::size_t i = 0; i + 1 < r.size(); i += 2) {
      // A box that continues the one below it over the same radii grows instead.
      auto below = std::find_if(open.begin(), open.end(), [&](std::size_t b) {
        return boxes[b].hi[2] == z0 && boxes[b].lo[0] == r[i] && boxes[b].hi[0] == r[i + 1];
      });
      if (below != open.end()) {
        boxes[*below].hi[2] = z1;
        continue;
      }
      reached.push_back(boxes.size());
      boxes.push_back({{r[i], -std::numbers::pi, z0}, {r[i + 1], std::numbers::pi, z1}});
    }
    std::erase_if(reached, [&](std::size_t b) { return boxes[b].hi[2] != z1; });
    std::sort(reached.begin(), reached.end());
    reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
    open = std::move(reached);
  }
  return boxes;
}

}  // namespace fullwave
