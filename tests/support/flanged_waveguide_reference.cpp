#include "support/flanged_waveguide_reference.h"

#include <cmath>
#include <numbers>

namespace test_reference {

namespace {

constexpr double te11_root = 1.84118378134066;

double bessel(int m, double x) { return std::cyl_bessel_j(m, x); }
double bessel_derivative(int m, double x) {
  return m == 0 ? -bessel(1, x) : 0.5 * (bessel(m - 1, x) - bessel(m + 1, x));
}

// Lommel's integral of rho J_m(alpha rho) J_m(beta rho) from 0 to a; a = 1 here.
double lommel(int m, double alpha, double beta) {
  if (std::abs(alpha - beta) < 1e-7 * alpha) {
    const double j = bessel(m, alpha);
    const double d = bessel_derivative(m, alpha);
    return 0.5 * (d * d + (1 - m * m / (alpha * alpha)) * j * j);
  }
  return (beta * bessel(m, alpha) * bessel_derivative(m, beta) -
          alpha * bessel_derivative(m, alpha) * bessel(m, beta)) /
         (alpha * alpha - beta * beta);
}

// With e_x = -(kc/2)(J0 + J2 cos 2phi), e_y = -(kc/2) J2 sin 2phi, the spectrum along the
// transverse wave vector (TM part) is -pi kc (I0 - I2) cos psi, across it (TE part)
// pi kc (I0 + I2) sin psi, with I_m = lommel(m, kc, kt).
struct Spectrum {
  double tm, te;
};
Spectrum spectrum(double kt) {
  const double i0 = lommel(0, te11_root, kt);
  const double i2 = lommel(2, te11_root, kt);
  return {i0 - i2, i0 + i2};
}

// Simpson's rule with n (even) intervals.
template <class F>
auto simpson(F f, double from, double to, int n) {
  const double h = (to - from) / n;
  auto sum = f(from) + f(to);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4.0 : 2.0) * f(from + i * h);
  return sum * (h / 3);
}

}  // namespace

// Lengths in units of the radius: k = ka, kc = 1.841.
// y = integral of kt (kz TE^2 + k^2 TM^2 / kz) dkt / (2 beta N), N = integral of
// rho (J0^2 + J2^2) over the aperture, kz = -j sqrt(kt^2 - k^2) beyond k; R = (1 - y)/(1 + y).
std::complex<double> flanged_te11_reflection(double ka) {
  const double k = ka;
  const double beta = std::sqrt(k * k - te11_root * te11_root);
  const double norm = simpson(
      [](double r) {
        return r * (std::pow(bessel(0, te11_root * r), 2) + std::pow(bessel(2, te11_root * r), 2));
      },
      0.0, 1.0, 2000);
  // Visible part kt = k sin u: smooth after the substitution.
  const double visible = simpson(
      [&](double u) {
        const Spectrum s = spectrum(k * std::sin(u));
        return k * k * k * std::sin(u) * (std::pow(std::cos(u), 2) * s.te * s.te + s.tm * s.tm);
      },
      0.0, std::numbers::pi / 2, 4000);
  // Invisible part kt = k cosh v up to 2k, then in kt to well past the oscillations.
  const double near = simpson(
      [&](double v) {
        const Spectrum s = spectrum(k * std::cosh(v));
        return k * k * k * std::cosh(v) * (s.tm * s.tm - std::pow(std::sinh(v), 2) * s.te * s.te);
      },
      0.0, std::acosh(2.0), 4000);
  const double kt_max = 400.0;
  const double far = simpson(
      [&](double kt) {
        const Spectrum s = spectrum(kt);
        const double kz = std::sqrt(kt * kt - k * k);
        return kt * (k * k * s.tm * s.tm / kz - kz * s.te * s.te);
      },
      2 * k, kt_max, 40000);
  const std::complex<double> y = std::complex<double>(visible, near + far) / (2 * beta * norm);
  return (1.0 - y) / (1.0 + y);
}

// Intensity over the ground plane at theta (the same for every phi on the axis):
// U = pi [TM(k sin theta)^2 + cos^2 theta TE(k sin theta)^2] after the phi integral.
double flanged_te11_directivity(double ka) {
  const double k = ka;
  const double power = simpson(
      [&](double theta) {
        const Spectrum s = spectrum(k * std::sin(theta));
        return std::numbers::pi * std::sin(theta) *
               (s.tm * s.tm + std::pow(std::cos(theta), 2) * s.te * s.te);
      },
      0.0, std::numbers::pi / 2, 2000);
  const Spectrum axis = spectrum(0.0);
  return 4 * std::numbers::pi * axis.tm * axis.tm / power;
}

}  // namespace test_reference
