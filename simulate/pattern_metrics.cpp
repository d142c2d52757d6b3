/*
 * Derives the usual antenna figures from a far-field grid. The power integrated over the sphere
 * scales the peak intensity to a directivity, which in turn gives the aperture efficiency.
 * Separately, a cut through the axis is assembled from two opposite half-planes in dB relative to
 * its co-polar peak, and beamwidth and cross-polar level are read from that cut. A cut that cannot
 * be formed stays empty and leads to NaN figures.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "simulate/simulate.h"

namespace simulate {

namespace {

constexpr double degree = std::numbers::pi / 180;

// Sums both polarisations as |E|²/(2 Z0), the mean power density for peak amplitudes.
double intensity(const FarFieldGrid& grid, std::size_t t, std::size_t p) {
  return (std::norm(grid.e_theta[t][p]) + std::norm(grid.e_phi[t][p])) / (2 * free_space_impedance);
}

// Takes degrees while the grid holds radians, and returns grid.phi.size() when no sample matches.
std::size_t phi_index(const FarFieldGrid& grid, double phi_deg) {
  const double wanted = std::remainder(phi_deg * degree, 2 * std::numbers::pi);
  // The difference is wrapped as well, so 270° matches -90° and values on either side of ±180°
  // still meet.
  for (std::size_t p = 0; p < grid.phi.size(); ++p)
    if (std::abs(std::remainder(grid.phi[p] - wanted, 2 * std::numbers::pi)) < 1e-6) return p;
  return grid.phi.size();
}

// The angle where the pattern crosses `level` between samples i and j, linearly in dB.
double crossing(const PatternCut& cut, std::size_t i, std::size_t j, double level) {
  // With -2 dB at 10° and -4 dB at 12°, a level of -3 dB gives f = 0.5 and an angle of 11°. The
  // two samples must differ in level.
  const double f = (level - cut.co_db[i]) / (cut.co_db[j] - cut.co_db[i]);
  return cut.angle_deg[i] + f * (cut.angle_deg[j] - cut.angle_deg[i]);
}

}  // namespace

// Sphere integral with the trapezoidal rule in theta and the rectangle rule in phi (periodic).
double radiated_power(const FarFieldGrid& grid) {
  const std::size_t nt = grid.theta.size();
  // The step is taken from the end points, so theta must be evenly spaced with at least two
  // samples. Phi must cover the full turn without repeating its first angle, or that direction
  // would count twice.
  const double d_theta = (grid.theta.back() - grid.theta.front()) / static_cast<double>(nt - 1);
  const double d_phi = 2 * std::numbers::pi / static_cast<double>(grid.phi.size());
  double power = 0;
  for (std::size_t t = 0; t < nt; ++t) {
    const double weight = (t == 0 || t + 1 == nt) ? 0.5 : 1.0;
    double ring = 0;
    for (std::size_t p = 0; p < grid.phi.size(); ++p) ring += intensity(grid, t, p);
    // sin(theta) shrinks the rings towards the poles, as the surface element of the sphere
    // requires.
    power += weight * std::sin(grid.theta[t]) * ring;
  }
  return power * d_theta * d_phi;
}

double peak_directivity(const FarFieldGrid& grid, double radiated_power_w) {
  double peak = 0;
  for (std::size_t t = 0; t < grid.theta.size(); ++t)
    for (std::size_t p = 0; p < grid.phi.size(); ++p) peak = std::max(peak, intensity(grid, t, p));
  // A plain ratio and not dB: an isotropic pattern gives 1.
  return 4 * std::numbers::pi * peak / radiated_power_w;
}

// Ludwig's third definition with the reference polarisation along x:
// co = E_theta cos(phi) - E_phi sin(phi), cross = E_theta sin(phi) + E_phi cos(phi).
PatternCut pattern_cut(const FarFieldGrid& grid, double phi0_deg) {
  PatternCut cut;
  cut.phi_deg = phi0_deg;
  const std::size_t front = phi_index(grid, phi0_deg);
  const std::size_t back = phi_index(grid, phi0_deg + 180);
  // Both half-planes are needed; without either, the cut is returned with its angle but no
  // samples.
  if (front == grid.phi.size() || back == grid.phi.size()) return cut;
  std::vector<double> co;
  std::vector<double> cross;
  auto add = [&](std::size_t t, std::size_t p, double sign) {
    const double c = std::cos(grid.phi[p]);
    const double s = std::sin(grid.phi[p]);
    cut.angle_deg.push_back(sign * grid.theta[t] / degree);
    co.push_back(std::norm(grid.e_theta[t][p] * c - grid.e_phi[t][p] * s));
    cross.push_back(std::norm(grid.e_theta[t][p] * s + grid.e_phi[t][p] * c));
  };
  // The back half runs from the largest theta down to index 1, and the front half adds index 0, so
  // the axis appears once. Theta of 0°, 1°, 2° gives -2°, -1°, 0°, 1°, 2°.
  for (std::size_t t = grid.theta.size(); t-- > 1;) add(t, back, -1.0);
  for (std::size_t t = 0; t < grid.theta.size(); ++t) add(t, front, 1.0);
  const double peak = *std::max_element(co.begin(), co.end());
  for (std::size_t i = 0; i < co.size(); ++i) {
    cut.co_db.push_back(10 * std::log10(co[i] / peak));
    // Cross-polar samples are also divided by the co-polar peak, so they read directly as a level
    // below the main beam.
    cut.cross_db.push_back(10 * std::log10(cross[i] / peak));
  }
  return cut;
}

double beamwidth(const PatternCut& cut, double level_db) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (cut.co_db.empty()) return nan;
  // The main beam: the highest sample, the one nearest the axis among equals.
  std::size_t peak = 0;
  // Levels within 1e-9 dB count as equal, so rounding noise on a symmetric or flat beam does not
  // pull the peak off the axis.
  for (std::size_t i = 1; i < cut.co_db.size(); ++i)
    if (cut.co_db[i] > cut.co_db[peak] + 1e-9 ||
        (cut.co_db[i] > cut.co_db[peak] - 1e-9 &&
         std::abs(cut.angle_deg[i]) < std::abs(cut.angle_deg[peak])))
      peak = i;
  // level_db is a positive drop below the peak, such as 3 or 10.
  const double level = cut.co_db[peak] - level_db;
  double left = nan;
  // Walking outwards from the peak and stopping at the first sample under the level keeps side
  // lobes out of the width. If one side never drops that far, its NaN carries into the result.
  for (std::size_t i = peak; i-- > 0;)
    if (cut.co_db[i] < level) {
      left = crossing(cut, i, i + 1, level);
      break;
    }
  double right = nan;
  for (std::size_t i = peak + 1; i < cut.co_db.size(); ++i)
    if (cut.co_db[i] < level) {
      right = crossing(cut, i - 1, i, level);
      break;
    }
  return right - left;
}

double peak_cross_polar_db(const PatternCut& cut) {
  if (cut.cross_db.empty()) return std::numeric_limits<double>::quiet_NaN();
  return *std::max_element(cut.cross_db.begin(), cut.cross_db.end());
}

double aperture_efficiency(double directivity, double aperture_radius_mm, double frequency_hz) {
  const double k = 2 * std::numbers::pi * frequency_hz / speed_of_light;
  const double a = aperture_radius_mm * 1e-3;
  // (k a)² is the directivity of a uniformly lit circular aperture of radius a. With k a = 10 and
  // a directivity of 80, the efficiency is 0.8.
  return directivity / std::pow(k * a, 2);
}

}  // namespace simulate
