#include "solvers/moment_method/ring_kernel.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include "common/physics/constants.h"

namespace moment_method {

namespace {

using physics::pi;

// K(m) given 1 - m, by the arithmetic-geometric mean (Abramowitz & Stegun 17.6), accurate
// as 1 - m goes to 0 where the log singularity is.
double elliptic_k(double complement) {
  double a = 1.0, b = std::sqrt(complement);
  while (std::abs(a - b) > 1e-15 * a) {
    const double mean = 0.5 * (a + b);
    b = std::sqrt(a * b);
    a = mean;
  }
  return pi / (a + b);
}

}  // namespace

AngleRule angle_rule(const Rule& on_unit_interval) {
  AngleRule rule;
  for (std::size_t i = 0; i < on_unit_interval.x.size(); ++i) {
    const double psi = pi * on_unit_interval.x[i], s_half = std::sin(0.5 * psi), s = std::sin(psi);
    rule.weight.push_back(2.0 * pi * on_unit_interval.w[i]);
    rule.half_sine_squared.push_back(s_half * s_half);
    rule.sine_squared.push_back(s * s);
  }
  return rule;
}

const AngleRule& angle_rule_for(double k_times_radii) {
  static const AngleRule rules[] = {
      angle_rule(gauss_rule<32>()),
      angle_rule(gauss_rule<64>()),
      angle_rule(gauss_rule<128>()),
      angle_rule(gauss_rule<256>()),
      angle_rule(gauss_rule<most_angle_nodes>()),
  };
  for (const AngleRule& rule : rules)
    if (static_cast<double>(rule.weight.size()) >= k_times_radii) return rule;
  return rules[std::size(rules) - 1];  // check_curve refuses bodies this large
}

RingKernel ring_kernel(double r, double rs, double dz, double k, const AngleRule& rule) {
  using complex = std::complex<double>;
  const double gap2 = (r - rs) * (r - rs) + dz * dz;
  const double span2 = (r + rs) * (r + rs) + dz * dz;
  // Int_0^2pi dpsi / (4 pi R) = K(m) / (pi sqrt(span2)), m = 4 r rs / span2.
  const double static_part = elliptic_k(gap2 / span2) / (pi * std::sqrt(span2));
  complex smooth, half_sine, sine;
  for (std::size_t i = 0; i < rule.weight.size(); ++i) {
    const double R = std::sqrt(gap2 + 4.0 * r * rs * rule.half_sine_squared[i]);
    // exp(-jx) from the half angle's sine and cosine: cos x - 1 = -2 sin^2(x / 2) keeps
    // (exp(-jx) - 1) / R free of the cancellation at small x.
    const double s_x2 = std::sin(0.5 * k * R), c_x2 = std::cos(0.5 * k * R);
    const double cos_minus_one = -2.0 * s_x2 * s_x2, sin_x = 2.0 * s_x2 * c_x2;
    const double w = rule.weight[i] / (4.0 * pi * R);
    const complex g = w * complex(1.0 + cos_minus_one, -sin_x);
    smooth += w * complex(cos_minus_one, -sin_x);
    half_sine += g * rule.half_sine_squared[i];
    sine += g * rule.sine_squared[i];
  }
  RingKernel kernel;
  kernel.g0 = static_part + smooth;
  kernel.gc = kernel.g0 - 2.0 * half_sine;  // cos = 1 - 2 sin^2(psi / 2)
  kernel.gss = sine;
  kernel.gcc = kernel.g0 - sine;
  return kernel;
}

}  // namespace moment_method
