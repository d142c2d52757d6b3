#include "simulation/far_field_file.h"

#include <cmath>
#include <complex>

#include "common/number_text/number_text.h"
#include "common/physics/constants.h"

namespace simulation {

namespace {

constexpr double degree = physics::pi / 180;
// Nine significant digits: the field to a few parts in a billion.
constexpr int field_digits = 9;

double power_density(const feed::RevolutionPattern& pattern, std::size_t n) {
  return std::norm(pattern.a[n]) + std::norm(pattern.b[n]);
}

// cos and sin of whole degrees, exact on the axes.
double cos_deg(int angle) {
  switch (angle % 360) {
    case 0: return 1;
    case 90:
    case 270: return 0;
    case 180: return -1;
    default: return std::cos(angle * degree);
  }
}

double sin_deg(int angle) { return cos_deg(angle - 90 + 360); }

}  // namespace

double one_watt_scale(const feed::RevolutionPattern& pattern) {
  // Over phi, cos^2 and sin^2 each integrate to pi:
  // P = pi / (2 eta0) integral (|A|^2 + |B|^2) sin(theta) dtheta.
  double integral = 0;
  for (std::size_t n = 1; n < pattern.theta_rad.size(); ++n)
    integral += (pattern.theta_rad[n] - pattern.theta_rad[n - 1]) / 2 *
                (power_density(pattern, n - 1) * std::sin(pattern.theta_rad[n - 1]) +
                 power_density(pattern, n) * std::sin(pattern.theta_rad[n]));
  const double watts = physics::pi / (2 * physics::free_space_impedance) * integral;
  return watts > 0 && std::isfinite(watts) ? 1 / std::sqrt(watts) : 0;
}

void write_far_field(std::ostream& out, const feed::RevolutionPattern& pattern) {
  const double scale = one_watt_scale(pattern);
  out << "theta_deg,phi_deg,e_theta_re,e_theta_im,e_phi_re,e_phi_im\n";
  for (std::size_t n = 0; n < pattern.theta_rad.size(); ++n) {
    const std::string theta = number_text::fixed(pattern.theta_rad[n] / degree, 4);
    for (int phi_deg = 0; phi_deg < 360; phi_deg += far_field_phi_step_deg) {
      const std::complex<double> e_theta = scale * pattern.a[n] * cos_deg(phi_deg);
      const std::complex<double> e_phi = -scale * pattern.b[n] * sin_deg(phi_deg);
      out << theta << ',' << phi_deg;
      for (double part : {e_theta.real(), e_theta.imag(), e_phi.real(), e_phi.imag()})
        out << ',' << number_text::significant(part, field_digits);
      out << '\n';
    }
  }
}

}  // namespace simulation
