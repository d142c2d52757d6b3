// The far-field grid's radiated power, peak directivity and cuts.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/physics/constants.h"
#include "solvers/fullwave/far_field.h"

namespace fullwave {

namespace {

constexpr double degree = std::numbers::pi / 180;

// Radiation intensity in W/sr, taking the fields as peak amplitudes, hence the 2 in the
// denominator. The grid holds E at 1 m, so the usual factor of distance squared is 1 and left out.
double intensity(const FarFieldGrid& grid, std::size_t t, std::size_t p) {
  return (std::norm(grid.e_theta[t][p]) + std::norm(grid.e_phi[t][p])) /
         (2 * physics::free_space_impedance);
}

// Compares angles modulo a full turn, so 270 degrees finds a grid line stored as -90. The result
// is grid.phi.size() when no line lies within 1e-6 rad; callers must test for that before
// indexing.
std::size_t phi_index(const FarFieldGrid& grid, double phi_deg) {
  const double wanted = std::remainder(phi_deg * degree, 2 * std::numbers::pi);
  for (std::size_t p = 0; p < grid.phi.size(); ++p)
    if (std::abs(std::remainder(grid.phi[p] - wanted, 2 * std::numbers::pi)) < 1e-6) return p;
  return grid.phi.size();
}

}  // namespace

// Sphere integral with the trapezoidal rule in theta and the rectangle rule in phi (periodic).
double radiated_power(const FarFieldGrid& grid) {
  const std::size_t nt = grid.theta.size();
  const double d_theta = (grid.theta.back() - grid.theta.front()) / static_cast<double>(nt - 1);
  // The phi list must leave out the closing angle: 0 to 350 degrees in tens is 36 values and gives
  // a step of 10, while a repeated 360 would count one direction twice.
  const double d_phi = 2 * std::numbers::pi / static_cast<double>(grid.phi.size());
  double power = 0;
  for (std::size_t t = 0; t < nt; ++t) {
    const double weight = (t == 0 || t + 1 == nt) ? 0.5 : 1.0;
    double ring = 0;
    for (std::size_t p = 0; p < grid.phi.size(); ++p) ring += intensity(grid, t, p);
    power += weight * std::sin(grid.theta[t]) * ring;
  }
  return power * d_theta * d_phi;
}

double peak_directivity(const FarFieldGrid& grid, double radiated_power_w) {
  double peak = 0;
  for (std::size_t t = 0; t < grid.theta.size(); ++t)
    for (std::size_t p = 0; p < grid.phi.size(); ++p) peak = std::max(peak, intensity(grid, t, p));
  return 4 * std::numbers::pi * peak / radiated_power_w;
}

pattern::PatternCut pattern_cut(const FarFieldGrid& grid, double phi0_deg) {
  const std::size_t front = phi_index(grid, phi0_deg);
  const std::size_t back = phi_index(grid, phi0_deg + 180);
  if (front == grid.phi.size() || back == grid.phi.size())
    return pattern::ludwig3_cut(phi0_deg, {});
  std::vector<pattern::CutSample> samples;
  auto add = [&](std::size_t t, std::size_t p, double sign) {
    samples.push_back(
        {sign * grid.theta[t] / degree, grid.phi[p], grid.e_theta[t][p], grid.e_phi[t][p]});
  };
  // Runs from the largest theta down and stops before index 0, so the axis comes only from the
  // front half: theta 0, 10, 20 gives -20, -10, 0, 10, 20.
  for (std::size_t t = grid.theta.size(); t-- > 1;) add(t, back, -1.0);
  for (std::size_t t = 0; t < grid.theta.size(); ++t) add(t, front, 1.0);
  return pattern::ludwig3_cut(phi0_deg, samples);
}

}  // namespace fullwave
