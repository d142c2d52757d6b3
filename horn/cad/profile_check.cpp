/*
 * Copies a profile, drops a closing corner equal to the first and tests what remains, stopping at
 * the first failure, which also empties the corners. The tests run from cheap to costly and lean
 * on each other: the area arithmetic needs finite points, and the one-line test needs distinct
 * first corners. The last test compares pairs of edges, so its time grows with the square of the
 * corners.
 */
#include "horn/cad/profile_check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace cad {
namespace {

// Exact equality: corners a hair apart count as two.
bool same(const ProfilePoint& a, const ProfilePoint& b) {
  return a.z_mm == b.z_mm && a.r_mm == b.r_mm;
}

// Twice the signed area of the triangle a, b, c: positive when it turns counter-clockwise.
double turn(const ProfilePoint& a, const ProfilePoint& b, const ProfilePoint& c) {
  return (b.z_mm - a.z_mm) * (c.r_mm - a.r_mm) - (b.r_mm - a.r_mm) * (c.z_mm - a.z_mm);
}

// Gives -1, 0 or 1, so products of signs cannot underflow to 0 as products of tiny areas could.
int sign(double value) { return (value > 0.0) - (value < 0.0); }

// p lies within the bounding box of segment a-b (p being on the line through a and b).
bool within(const ProfilePoint& a, const ProfilePoint& b, const ProfilePoint& p) {
  return std::min(a.z_mm, b.z_mm) <= p.z_mm && p.z_mm <= std::max(a.z_mm, b.z_mm) &&
         std::min(a.r_mm, b.r_mm) <= p.r_mm && p.r_mm <= std::max(a.r_mm, b.r_mm);
}

// The closed segments a-b and c-d share at least one point.
bool segments_meet(const ProfilePoint& a, const ProfilePoint& b, const ProfilePoint& c,
                   const ProfilePoint& d) {
  const int abc = sign(turn(a, b, c));
  const int abd = sign(turn(a, b, d));
  const int cda = sign(turn(c, d, a));
  const int cdb = sign(turn(c, d, b));
  // Each segment's ends lie strictly on opposite sides of the other. For (0,0)-(2,2) and
  // (0,2)-(2,0) the turns are 4, -4 and -4, 4, so both products are negative.
  if (abc * abd < 0 && cda * cdb < 0) return true;  // a proper crossing
  // A zero turn puts a point on the other segment's line, and the box test tells whether it is on
  // the segment itself. This catches touching ends and overlaps along one line.
  return (abc == 0 && within(a, b, c)) || (abd == 0 && within(a, b, d)) ||
         (cda == 0 && within(c, d, a)) || (cdb == 0 && within(c, d, b));
}

std::string corner_name(std::size_t index) { return "corner " + std::to_string(index + 1); }

Outcome failure(Status status, std::string detail) { return {status, std::move(detail)}; }

Outcome check_corners(const std::vector<ProfilePoint>& corners) {
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(corners[i].z_mm) || !std::isfinite(corners[i].r_mm))
      return failure(Status::not_finite, "profile " + corner_name(i) + " is not a finite point");
  }
  if (n < 3)
    return failure(Status::too_few_points,
                   "profile has " + std::to_string(n) + " corners; a section needs at least 3");
  for (std::size_t i = 0; i < n; ++i) {
    if (corners[i].r_mm < 0.0)
      return failure(Status::below_axis, "profile " + corner_name(i) + " has a negative radius");
    // The index wraps, so the closing edge from the last corner to the first is tested too.
    if (same(corners[i], corners[(i + 1) % n]))
      return failure(Status::repeated_corner,
                     "profile " + corner_name(i) + " and the next coincide");
  }
  // The first two corners are known to differ here, so they fix a line, and n >= 3 makes begin() +
  // 2 valid.
  const bool collinear = std::all_of(corners.begin() + 2, corners.end(), [&](const auto& c) {
    return turn(corners[0], corners[1], c) == 0.0;
  });
  if (collinear) return failure(Status::no_area, "profile corners all lie on one line");
  // Successive edges may only share their corner; any other pair of edges must not meet.
  for (std::size_t i = 0; i < n; ++i) {
    const ProfilePoint& a = corners[i];
    const ProfilePoint& b = corners[(i + 1) % n];
    const ProfilePoint& c = corners[(i + 2) % n];
    const double dot =
        (b.z_mm - a.z_mm) * (c.z_mm - b.z_mm) + (b.r_mm - a.r_mm) * (c.r_mm - b.r_mm);
    // Corners (0,0), (4,0), (1,0) give turn 0 and dot 4 * -3 = -12: the second edge runs back over
    // the first. A corner in the middle of a straight edge has a positive dot and passes.
    if (turn(a, b, c) == 0.0 && dot < 0.0)
      return failure(Status::self_intersecting,
                     "profile turns back on itself at " + corner_name((i + 1) % n));
    // Starting at i + 2 skips the neighbour sharing a corner and meets each pair once: four
    // corners leave only edges 1 with 3 and 2 with 4.
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing edge follows edge 1
      if (segments_meet(a, b, corners[j], corners[(j + 1) % n]))
        return failure(Status::self_intersecting,
                       "profile edges from " + corner_name(i) + " and " + corner_name(j) + " meet");
    }
  }
  return {};
}

}  // namespace

CheckedProfile check_profile(std::span<const ProfilePoint> profile) {
  CheckedProfile checked{{profile.begin(), profile.end()}, {}};
  // The size test keeps a lone corner from matching itself. Only one closing corner is dropped; a
  // second copy is refused as a repeated corner.
  if (checked.corners.size() > 1 && same(checked.corners.front(), checked.corners.back()))
    checked.corners.pop_back();
  checked.outcome = check_corners(checked.corners);
  if (!checked.outcome.ok()) checked.corners.clear();
  return checked;
}

}  // namespace cad
