// A can (a closed cylinder) radiating through a circular aperture in its front face: the power
// radiated through the far sphere against the power the aperture's magnetic current delivers
// (Poynting's theorem), as the curve is refined, and where the aperture must lie.
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "solvers/moment_method/moment_method.h"

namespace {

using moment_method::CurvePoint;
using moment_method::Status;
constexpr double pi = std::numbers::pi;
constexpr double te11_root = 1.8411837813406593;  // first zero of J1'
constexpr double tm11_root = 3.8317059702075125;  // first zero of J1
constexpr double aperture = 1.0;

// From the axis out along the face z = 0 (a node at the aperture's radius), back along the
// cylinder and in along the back face, every piece in segments of at most `step`.
std::vector<CurvePoint> can(double outer, double length, double step) {
  const std::vector<CurvePoint> corners = {
      {0.0, 0.0}, {0.0, aperture}, {0.0, outer}, {-length, outer}, {-length, 0.0}};
  std::vector<CurvePoint> curve = {corners.front()};
  for (std::size_t c = 1; c < corners.size(); ++c) {
    const CurvePoint a = corners[c - 1], b = corners[c];
    const int n = static_cast<int>(std::ceil(std::hypot(b.z - a.z, b.r - a.r) / step));
    for (int i = 1; i < n; ++i)
      curve.push_back({a.z + (b.z - a.z) * i / n, a.r + (b.r - a.r) * i / n});
    curve.push_back(b);
  }
  return curve;
}

// A TE11 or TM11 profile of a circular guide of the aperture's radius, unnormalised:
// e_r = J1(x) / r, e_phi = kc J1'(x) for TE, the two swapped for TM.
std::array<std::complex<double>, 2> mode_profile(double root, bool te, double r) {
  const double kc = root / aperture, x = kc * r;
  const double over_r = std::cyl_bessel_j(1.0, x) / r;
  const double slope = 0.5 * kc * (std::cyl_bessel_j(0.0, x) - std::cyl_bessel_j(2.0, x));
  return te ? std::array<std::complex<double>, 2>{over_r, slope}
            : std::array<std::complex<double>, 2>{slope, over_r};
}

// Aperture fields whose radial and azimuthal parts differ in phase across the aperture, as a
// horn's do: TE11 under a quadratic phase of a quarter turn at the rim, and TE11 with TM11 in
// quadrature.
moment_method::ApertureField aperture_field(bool quadrature_tm) {
  return {0.0, aperture, [quadrature_tm](double r) {
            std::array<std::complex<double>, 2> e = mode_profile(te11_root, true, r);
            if (quadrature_tm) {
              const std::array<std::complex<double>, 2> tm = mode_profile(tm11_root, false, r);
              for (int i = 0; i < 2; ++i) e[i] += std::complex<double>(0.0, 0.5) * tm[i];
            } else {
              const std::complex<double> phase = std::polar(1.0, 0.5 * pi * r * r / aperture);
              for (auto& part : e) part *= phase;
            }
            return e;
          }};
}

double power_imbalance(double k, double step, bool quadrature_tm) {
  const moment_method::ApertureField field = aperture_field(quadrature_tm);
  const moment_method::Solution s =
      moment_method::solve(can(1.2 * aperture, 1.5 * aperture, step), k, field);
  EXPECT_EQ(s.status, Status::ok);
  const double delivered = moment_method::delivered_power(s.currents, field);
  EXPECT_GT(delivered, 0.0);
  return moment_method::radiated_power(s.currents, field) / delivered - 1.0;
}

// With the sheet's own field on the metal of the wrong sign the currents short the aperture
// out and almost nothing radiates; with its near field's phase conjugated the balance is off
// by a fifth or more. This balance hides neither.
TEST(ApertureCan, RadiatedPowerIsWhatTheApertureDelivers) {
  const double coarse = power_imbalance(2.5 / aperture, 0.2 * aperture, false);
  const double fine = power_imbalance(2.5 / aperture, 0.1 * aperture, false);
  EXPECT_LT(std::abs(coarse), 2e-3);
  EXPECT_LT(std::abs(fine), 5e-4);
  EXPECT_LT(std::abs(fine), std::abs(coarse) / 2.0);
  EXPECT_LT(std::abs(power_imbalance(2.5 / aperture, 0.1 * aperture, true)), 5e-4);
}

TEST(ApertureCan, ApertureMustLieOnTheCurvesFace) {
  const std::vector<CurvePoint> body = can(1.2 * aperture, 1.5 * aperture, 0.25 * aperture);
  struct Case {
    double z, radius;
    Status status;
  };
  for (const Case c :
       {Case{0.0, aperture, Status::ok}, Case{0.0, 0.9 * aperture, Status::aperture_off_face},
        Case{0.1, aperture, Status::aperture_off_face},
        Case{0.0, 0.0, Status::aperture_off_face}}) {
    moment_method::ApertureField field = aperture_field(false);
    field.z = c.z;
    field.radius = c.radius;
    EXPECT_EQ(moment_method::solve(body, 2.5, field).status, c.status) << c.z << " " << c.radius;
  }
}

}  // namespace
