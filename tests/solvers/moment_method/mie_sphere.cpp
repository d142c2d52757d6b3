// Bohren & Huffman write time as exp(-iwt); the conjugate turns it to exp(jwt):
//   E_theta = cos(phi) conj(S2) / (jk),  E_phi = -sin(phi) conj(S1) / (jk)  (exp(-jkr)/r removed).
#include "tests/solvers/moment_method/mie_sphere.h"

#include <cmath>
#include <complex>

namespace exterior_test {

modes::FarFieldSample mie_far_field(double k, double radius, double theta) {
  using complex = std::complex<double>;
  const double x = k * radius, mu = std::cos(theta);
  const int terms = static_cast<int>(x + 4.0 * std::cbrt(x) + 8.0);
  // Riccati-Bessel functions psi_n = x j_n(x), xi_n = x h_n^(1)(x), and pi_n, tau_n.
  double psi_prev = x * std::sph_bessel(0, x);
  complex xi_prev = x * complex(std::sph_bessel(0, x), std::sph_neumann(0, x));
  double pi_prev = 0.0, pi_n = 1.0;
  complex s1, s2;
  for (int n = 1; n <= terms; ++n) {
    const auto un = static_cast<unsigned>(n);
    const double psi = x * std::sph_bessel(un, x);
    const complex xi = x * complex(std::sph_bessel(un, x), std::sph_neumann(un, x));
    const double psi_slope = psi_prev - n * psi / x;
    const complex xi_slope = xi_prev - static_cast<double>(n) * xi / x;
    const complex a = psi_slope / xi_slope, b = psi / xi;
    const double tau = n * mu * pi_n - (n + 1) * pi_prev;
    const double order = (2.0 * n + 1.0) / (n * (n + 1.0));
    s1 += order * (a * pi_n + b * tau);
    s2 += order * (a * tau + b * pi_n);
    const double pi_next = ((2.0 * n + 1.0) * mu * pi_n - (n + 1.0) * pi_prev) / n;
    pi_prev = pi_n;
    pi_n = pi_next;
    psi_prev = psi;
    xi_prev = xi;
  }
  const complex jk(0.0, k);
  return {std::conj(s2) / jk, std::conj(s1) / jk};
}

}  // namespace exterior_test
