#include "solvers/moment_method/ring_kernel.h"

#include <cmath>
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

RingKernel ring_kernel(double r, double rs, double dz, double k, const Rule& psi_rule) {
  using complex = std::complex<double>;
  const double gap2 = (r - rs) * (r - rs) + dz * dz;
  const double span2 = (r + rs) * (r + rs) + dz * dz;
  // Int_0^2pi dpsi / (4 pi R) = K(m) / (pi sqrt(span2)), m = 4 r rs / span2.
  const double static_part = elliptic_k(gap2 / span2) / (pi * std::sqrt(span2));
  complex smooth, half_sine, sine;
  for (std::size_t i = 0; i < psi_rule.x.size(); ++i) {
    const double psi = pi * psi_rule.x[i], w = 2.0 * pi * psi_rule.w[i];  // both halves
    const double s_half = std::sin(0.5 * psi), s = std::sin(psi);
    const double R = std::sqrt(gap2 + 4.0 * r * rs * s_half * s_half);
    const double x = k * R, s_x2 = std::sin(0.5 * x);
    const complex g = complex(std::cos(x), -std::sin(x)) / (4.0 * pi * R);
    // (exp(-jx) - 1) / R without the cancellation at small x.
    smooth += w * complex(-2.0 * s_x2 * s_x2, -std::sin(x)) / (4.0 * pi * R);
    half_sine += w * g * s_half * s_half;
    sine += w * g * s * s;
  }
  RingKernel kernel;
  kernel.g0 = static_part + smooth;
  kernel.gc = kernel.g0 - 2.0 * half_sine;  // cos = 1 - 2 sin^2(psi / 2)
  kernel.gss = sine;
  kernel.gcc = kernel.g0 - sine;
  return kernel;
}

}  // namespace moment_method
