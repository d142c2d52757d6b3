/*
 * Offsets a closed polygon outwards in the (z, r) plane: repeated vertices go first, the signed
 * area then tells which side is outside, and each vertex moves along the normals of its two edges.
 */
#include "solvers/fullwave/metal_outline.h"

#include <algorithm>
#include <cmath>

namespace fullwave {

std::vector<AxialPoint> grown_outline(std::vector<AxialPoint> polygon, double distance) {
  auto same = [](const AxialPoint& a, const AxialPoint& b) {
    return a.z_mm == b.z_mm && a.r_mm == b.r_mm;
  };
  // A repeated vertex, also one closing the ring, would give an edge of zero length, and the
  // normal divides by that length.
  polygon.erase(std::unique(polygon.begin(), polygon.end(), same), polygon.end());
  if (polygon.size() > 1 && same(polygon.front(), polygon.back())) polygon.pop_back();
  const std::size_t n = polygon.size();
  if (n < 3) return polygon;
  double twice_area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const AxialPoint& p = polygon[i];
    const AxialPoint& q = polygon[(i + 1) % n];
    twice_area += p.z_mm * q.r_mm - q.z_mm * p.r_mm;
  }
  const double orientation = twice_area > 0 ? 1.0 : -1.0;
  // Outward unit normal of the edge from vertex i to vertex i+1, in (z, r).
  auto normal = [&](std::size_t i) {
    const AxialPoint& p = polygon[i % n];
    const AxialPoint& q = polygon[(i + 1) % n];
    const double dz = q.z_mm - p.z_mm;
    const double dr = q.r_mm - p.r_mm;
    const double length = std::hypot(dz, dr);
    return AxialPoint{orientation * dr / length, -orientation * dz / length};
  };
  std::vector<AxialPoint> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const AxialPoint a = normal(i + n - 1);
    const AxialPoint b = normal(i);
    // The shift has length `distance` along both normals: for a = (1, 0) and b = (0, 1) the scale
    // is `distance`, so the corner moves by (distance, distance).
    const double scale = distance / (1.0 + a.z_mm * b.z_mm + a.r_mm * b.r_mm);
    out.push_back({polygon[i].z_mm + scale * (a.z_mm + b.z_mm),
                   std::max(0.0, polygon[i].r_mm + scale * (a.r_mm + b.r_mm))});
  }
  return out;
}

}  // namespace fullwave
