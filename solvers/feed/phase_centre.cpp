/*
 * Finds the phase centre by fitting a straight line to the unwrapped phase against cos(theta) in
 * each plane, the slope being k d, and dividing by k. Moving the reference applies the opposite
 * phase to both planes, so a shift by the fitted distance flattens the main beam's phase.
 */
#include <cmath>
#include <numbers>

#include "common/physics/constants.h"
#include "solvers/feed/feed.h"

namespace feed {

namespace {

// k d from the least-squares line psi = psi0 + (k d) cos(theta) through the main beam's
// unwrapped phase; NaN with fewer than three samples.
double fitted_kd(const std::vector<double>& theta, const std::vector<std::complex<double>>& field,
                 double level_db) {
  if (field.empty()) return NAN;
  const double floor = std::abs(field.front()) * std::pow(10.0, level_db / 20.0);
  double previous = std::arg(field.front());
  double sum_x = 0, sum_y = 0, sum_xx = 0, sum_xy = 0;
  std::size_t n = 0;
  // Stops at the first sample below the floor, so side lobes that rise above it again stay out of
  // the fit.
  for (; n < field.size() && std::abs(field[n]) >= floor && theta[n] < std::numbers::pi / 2; ++n) {
    // The phase unwrapped against the previous sample's.
    double phase = std::arg(field[n]);
    // Adds the whole turns that bring the phase nearest the previous one: after 3.0, a raw -3.0
    // becomes 3.28.
    phase += 2 * std::numbers::pi * std::round((previous - phase) / (2 * std::numbers::pi));
    previous = phase;
    const double x = std::cos(theta[n]);
    sum_x += x;
    sum_y += phase;
    sum_xx += x * x;
    sum_xy += x * phase;
  }
  const double count = static_cast<double>(n);
  const double spread = count * sum_xx - sum_x * sum_x;
  // The negated test also rejects a NaN spread.
  if (n < 3 || !(spread > 0)) return NAN;
  return (count * sum_xy - sum_x * sum_y) / spread;
}

}  // namespace

PhaseCentre phase_centre(const RevolutionPattern& pattern, double level_db) {
  const double k = 2 * std::numbers::pi * pattern.frequency_hz / physics::speed_of_light;
  PhaseCentre centre;
  centre.level_db = level_db;
  centre.e_plane_m = fitted_kd(pattern.theta_rad, pattern.a, level_db) / k;
  centre.h_plane_m = fitted_kd(pattern.theta_rad, pattern.b, level_db) / k;
  // NaN if either plane could not be fitted.
  centre.mean_m = (centre.e_plane_m + centre.h_plane_m) / 2;
  return centre;
}

RevolutionPattern moved_reference(const RevolutionPattern& pattern, double shift_m) {
  const double k = 2 * std::numbers::pi * pattern.frequency_hz / physics::speed_of_light;
  RevolutionPattern moved = pattern;
  for (std::size_t n = 0; n < moved.theta_rad.size(); ++n) {
    const std::complex<double> turn = std::polar(1.0, -k * shift_m * std::cos(moved.theta_rad[n]));
    moved.a[n] *= turn;
    moved.b[n] *= turn;
  }
  return moved;
}

}  // namespace feed
