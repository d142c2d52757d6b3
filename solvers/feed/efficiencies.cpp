#include <cmath>
#include <functional>

#include "solvers/feed/feed.h"

namespace feed {

namespace {

using Complex = std::complex<double>;

// The co- and cross-polar fields at one angle.
struct Polar {
  Complex co;
  Complex cross;
};

Polar polar_at(const RevolutionPattern& p, std::size_t n) {
  return {(p.a[n] + p.b[n]) / 2.0, (p.a[n] - p.b[n]) / 2.0};
}

// The fields at theta, linear between the samples around it.
Polar polar_between(const RevolutionPattern& p, double theta) {
  std::size_t n = 1;
  while (n + 1 < p.theta_rad.size() && p.theta_rad[n] < theta) ++n;
  const double t = (theta - p.theta_rad[n - 1]) / (p.theta_rad[n] - p.theta_rad[n - 1]);
  const Polar low = polar_at(p, n - 1);
  const Polar high = polar_at(p, n);
  return {low.co + t * (high.co - low.co), low.cross + t * (high.cross - low.cross)};
}

// The trapezoid integral over theta from 0 to `upper` of an integrand of (theta, fields), the
// last interval ending at `upper` itself.
template <typename Value>
Value integral(const RevolutionPattern& p, double upper,
               const std::function<Value(double, const Polar&)>& integrand) {
  Value sum{};
  double theta = p.theta_rad.front();
  Value value = integrand(theta, polar_at(p, 0));
  for (std::size_t n = 1; n < p.theta_rad.size() && theta < upper; ++n) {
    const double next = std::min(p.theta_rad[n], upper);
    const Polar fields = p.theta_rad[n] <= upper ? polar_at(p, n) : polar_between(p, upper);
    const Value next_value = integrand(next, fields);
    sum += (next - theta) / 2 * (value + next_value);
    theta = next;
    value = next_value;
  }
  return sum;
}

// The power per unit angle of a cone, over phi: |CO|^2 + |XP|^2 (times 2 pi sin theta).
double power(double theta, const Polar& f) {
  return (std::norm(f.co) + std::norm(f.cross)) * std::sin(theta);
}

}  // namespace

FeedEfficiencies feed_efficiencies(const RevolutionPattern& p, double half_angle_rad) {
  FeedEfficiencies e;
  e.half_angle_rad = half_angle_rad;
  const double theta0 = half_angle_rad;
  const double total = integral<double>(p, p.theta_rad.back(), power);
  const double within = integral<double>(p, theta0, power);
  const double co_power = integral<double>(
      p, theta0, [](double theta, const Polar& f) { return std::norm(f.co) * std::sin(theta); });
  const double co_magnitude = integral<double>(
      p, theta0, [](double theta, const Polar& f) { return std::abs(f.co) * std::tan(theta / 2); });
  const Complex co_field = integral<Complex>(
      p, theta0, [](double theta, const Polar& f) { return f.co * std::tan(theta / 2); });
  const double cot = 1 / std::tan(theta0 / 2);

  e.spillover = within / total;
  e.polarisation = co_power / within;
  e.illumination = 2 * cot * cot * co_magnitude * co_magnitude / co_power;
  e.phase = std::norm(co_field) / (co_magnitude * co_magnitude);
  e.product = e.spillover * e.polarisation * e.illumination * e.phase;
  e.edge_taper_db =
      20 * std::log10(std::abs(polar_between(p, theta0).co) / std::abs(polar_at(p, 0).co));
  return e;
}

double half_angle_of(double f_over_d) { return 2 * std::atan(1 / (4 * f_over_d)); }

}  // namespace feed
