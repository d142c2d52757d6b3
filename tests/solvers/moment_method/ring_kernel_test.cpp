// The ring kernel against the trapezoidal rule on the whole period, which converges
// exponentially for the smooth periodic integrand of rings apart in z: small rings, near rings
// (whose kernel's bounded part still bends sharply at psi = 0, held to 1e-6), and rings of five
// to twelve wavelengths, whose phase turns too fast for a fixed angle rule.
#include <cmath>
#include <complex>
#include <numbers>

#include <gtest/gtest.h>

#include "solvers/moment_method/ring_kernel.h"

namespace {

using complex = std::complex<double>;
constexpr double pi = std::numbers::pi;

moment_method::RingKernel trapezoidal(double r, double rs, double dz, double k) {
  constexpr int nodes = 1 << 15;
  moment_method::RingKernel sum;
  for (int i = 0; i < nodes; ++i) {
    const double psi = 2.0 * pi * i / nodes, c = std::cos(psi), s = std::sin(psi);
    const double distance = std::sqrt(r * r + rs * rs - 2.0 * r * rs * c + dz * dz);
    const complex g = std::polar(1.0, -k * distance) / (4.0 * pi * distance) * (2.0 * pi / nodes);
    sum.g0 += g;
    sum.gc += g * c;
    sum.gcc += g * c * c;
    sum.gss += g * s * s;
  }
  return sum;
}

TEST(RingKernel, AgreesWithTheTrapezoidalRuleOnLargeRings) {
  struct Case {
    double wavelengths;  // the first ring's radius
    double dz;           // in wavelengths
    double tolerance;    // relative
  };
  const double k = 2.0 * pi;  // a wavelength of 1
  for (const Case c : {Case{0.3, 0.1, 1e-8}, Case{1.0, 0.05, 1e-6}, Case{5.0, 0.5, 1e-8},
                       Case{8.0, 1.0, 1e-8}, Case{12.0, 2.0, 1e-8}}) {
    const double r = c.wavelengths, rs = 0.97 * r;
    const moment_method::RingKernel reference = trapezoidal(r, rs, c.dz, k);
    const moment_method::RingKernel kernel =
        moment_method::ring_kernel(r, rs, c.dz, k, moment_method::angle_rule_for(k * (r + rs)));
    const auto close = [&](complex a, complex b) {
      return std::abs(a - b) <= c.tolerance * std::abs(b);
    };
    EXPECT_TRUE(close(kernel.g0, reference.g0))
        << c.wavelengths << ": " << kernel.g0 << " " << reference.g0;
    EXPECT_TRUE(close(kernel.gc, reference.gc)) << c.wavelengths;
    EXPECT_TRUE(close(kernel.gcc, reference.gcc)) << c.wavelengths;
    EXPECT_TRUE(close(kernel.gss, reference.gss)) << c.wavelengths;
  }
}

}  // namespace
