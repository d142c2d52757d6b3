#include "reference_profiles.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace cadtest {
namespace {

constexpr double pi = std::numbers::pi;

}  // namespace

std::vector<ReferenceProfile> reference_profiles() {
  // Tube of inner radius 10, outer radius 12 and length 50: π(R² − r²)h.
  const double tube_volume = pi * (12.0 * 12.0 - 10.0 * 10.0) * 50.0;
  // Frustum of length 30 and end radii 10 and 4: πh(R² + Rr + r²)/3; the cone with r = 0.
  const double frustum_volume = pi * 30.0 * (100.0 + 40.0 + 16.0) / 3.0;
  const double cone_volume = pi * 30.0 * 100.0 / 3.0;
  return {
      {"tube", {{0, 10}, {50, 10}, {50, 12}, {0, 12}}, tube_volume},
      {"tube_clockwise", {{0, 10}, {0, 12}, {50, 12}, {50, 10}, {0, 10}}, tube_volume},
      // Three sections of a corrugated horn: input waveguide radius 5, ridges 1 thick, slots 3
      // wide with depths 3.5, 3.2 and 2.9, sections 4 long, aperture radius 17 at z = 0.
      {"corrugated_horn",
       {{0, 17},
        {0, 18},
        {-16.5, 18},
        {-16.5, 6},
        {-20, 6},
        {-20, 5},
        {-12, 5},
        {-12, 6},
        {-15.5, 6},
        {-15.5, 9},
        {-8, 9},
        {-8, 10},
        {-11.2, 10},
        {-11.2, 13},
        {-4, 13},
        {-4, 14},
        {-6.9, 14},
        {-6.9, 17}},
       std::nullopt},
      {"conical_tube", {{0, 10}, {30, 20}, {30, 22}, {0, 12}}, std::nullopt},
      {"frustum", {{0, 0}, {30, 0}, {30, 4}, {0, 10}}, frustum_volume},
      {"cone", {{0, 0}, {30, 0}, {0, 10}}, cone_volume},
  };
}

double pappus_volume(const std::vector<cad::ProfilePoint>& corners) {
  // First moment about the axis, ∬ r dA, by the shoelace formula's moment form.
  double six_moment = 0.0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const cad::ProfilePoint& a = corners[i];
    const cad::ProfilePoint& b = corners[(i + 1) % corners.size()];
    six_moment += (a.z_mm * b.r_mm - b.z_mm * a.r_mm) * (a.r_mm + b.r_mm);
  }
  return 2.0 * pi * std::abs(six_moment) / 6.0;
}

double pappus_area(const std::vector<cad::ProfilePoint>& corners) {
  double area = 0.0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const cad::ProfilePoint& a = corners[i];
    const cad::ProfilePoint& b = corners[(i + 1) % corners.size()];
    const double length = std::hypot(b.z_mm - a.z_mm, b.r_mm - a.r_mm);
    area += 2.0 * pi * length * (a.r_mm + b.r_mm) / 2.0;
  }
  return area;
}

}  // namespace cadtest
