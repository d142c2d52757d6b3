/*
 * Vets a generating curve and cuts it into straight segments with unit tangents. The cutting
 * relies on the check having passed, since it divides by each segment's length.
 */
#include "solvers/moment_method/body_curve.h"

#include <cmath>

#include "solvers/moment_method/ring_kernel.h"

namespace moment_method {

Status check_curve(const std::vector<CurvePoint>& curve, double k) {
  if (!std::isfinite(k) || k <= 0.0) return Status::bad_wavenumber;
  if (curve.size() < 3) return Status::too_few_points;
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const CurvePoint& p = curve[i];
    if (!std::isfinite(p.z) || !std::isfinite(p.r) || p.r < 0.0) return Status::bad_point;
    const bool end = i == 0 || i + 1 == curve.size();
    // The ends must lie exactly on the axis, because basis_index gives those two nodes no unknown.
    if (end && p.r != 0.0) return Status::open_curve;
    if (!end && p.r == 0.0) return Status::bad_point;
    if (i > 0 && p.z == curve[i - 1].z && p.r == curve[i - 1].r) return Status::empty_segment;
  }
  // The angle rule between two rings of the widest radius.
  for (const CurvePoint& p : curve)
    if (!(2.0 * k * p.r <= most_angle_nodes)) return Status::too_large;
  return Status::ok;
}

// Segment i joins nodes i and i + 1, the order that basis_index(p + a, nodes) counts on.
std::vector<Segment> segments(const std::vector<CurvePoint>& curve) {
  std::vector<Segment> result;
  for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
    Segment s;
    s.start = curve[i];
    const double dz = curve[i + 1].z - curve[i].z, dr = curve[i + 1].r - curve[i].r;
    // From z = 0, r = 0 to z = 3, r = 4: length 5, dz 0.6, dr 0.8.
    s.length = std::hypot(dz, dr);
    s.dz = dz / s.length;
    s.dr = dr / s.length;
    result.push_back(s);
  }
  return result;
}

}  // namespace moment_method
