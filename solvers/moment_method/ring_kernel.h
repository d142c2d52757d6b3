// The free-space Green's function exp(-jkR) / (4 pi R) between two rings of the body,
// integrated over their angle difference psi from 0 to 2 pi with the weights the order-1
// currents need.
#pragma once

#include <complex>
#include <vector>

#include "solvers/moment_method/quadrature.h"

namespace moment_method {

struct RingKernel {
  std::complex<double> g0;   // Int G
  std::complex<double> gc;   // Int G cos(psi)
  std::complex<double> gcc;  // Int G cos^2(psi)
  std::complex<double> gss;  // Int G sin^2(psi)
};

// A rule on psi in [0, pi] (from a rule on [0, 1], which must have no node at 0), its weights
// doubled for both halves of the ring and the sines its nodes need, found once.
struct AngleRule {
  std::vector<double> weight, half_sine_squared, sine_squared;  // sin^2(psi / 2), sin^2(psi)
};
AngleRule angle_rule(const Rule& on_unit_interval);

// exp(-jkR) turns through k (r + rs) radians as psi runs over [0, pi]: Gauss-Legendre holds it
// to 1e-9 with at least as many nodes as that (32 at the least, doubling up to
// most_angle_nodes), and a fixed 32 fell apart past k (r + rs) = 64 (rings of five wavelengths).
inline constexpr int most_angle_nodes = 512;
const AngleRule& angle_rule_for(double k_times_radii);

// Rings of radii r and rs, dz apart. The static 1/R of g0 in closed form, 4 K(m) / sqrt(A + B);
// the rest (bounded) by the rule.
RingKernel ring_kernel(double r, double rs, double dz, double k, const AngleRule& rule);

}  // namespace moment_method
