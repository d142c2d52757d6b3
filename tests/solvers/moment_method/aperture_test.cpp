// A can (a closed cylinder) radiating through a circular aperture in its front face: the power
// radiated through the far sphere against the power the aperture's magnetic current delivers
// (Poynting's theorem), as the curve is refined, where the aperture must lie, and several
// aperture fields solved on one body at once. The aperture's own far field against the closed
// forms of constant sheets.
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

TEST(ApertureCan, FieldsSolvedTogetherAreEachAsSolvedAlone) {
  const std::vector<CurvePoint> body = can(1.2 * aperture, 1.5 * aperture, 0.2 * aperture);
  moment_method::ApertureField smaller = aperture_field(false);
  smaller.radius = 0.5 * aperture;  // off the face's node: refused, the others still solved
  const std::vector<moment_method::ApertureField> fields = {aperture_field(false), smaller,
                                                            aperture_field(true)};
  const std::vector<moment_method::Solution> together = moment_method::solve(body, 2.5, fields);
  ASSERT_EQ(together.size(), fields.size());
  EXPECT_EQ(together[1].status, Status::aperture_off_face);
  for (const std::size_t i : {0u, 2u}) {
    const moment_method::Solution alone = moment_method::solve(body, 2.5, fields[i]);
    ASSERT_EQ(together[i].status, Status::ok);
    EXPECT_LT((together[i].currents.along - alone.currents.along).norm(),
              1e-12 * alone.currents.along.norm());
    EXPECT_LT((together[i].currents.around - alone.currents.around).norm(),
              1e-12 * alone.currents.around.norm());
  }
}

// A sheet whose E_x and E_y make constant e_r and e_phi over a disk of radius a in the plane z
// radiates L_y = -pi Int_0^a r [e_r (J0 - J2) + e_phi (J0 + J2)] dr exp(jkz cos(theta)) in
// the E plane (J0 and J2 swapped in the H plane, where E_phi also takes cos(theta)), of
// b = k sin(theta) r: with u = k a sin(theta) and s = k sin(theta), from Int r J0(b) = a J1(u) / s,
// Int r J1'(b) = a J1(u) / s - (1 - J0(u)) / s^2 and Int J1(b) = (1 - J0(u)) / s:
//   uniform E_x (e_r = e_phi = 1): -2 pi a J1(u) / s in both planes (the Airy pattern),
//   e_r = 1 alone: E plane -2 pi (a J1(u) / s - (1 - J0(u)) / s^2), H plane -2 pi (1 - J0(u)) /
//   s^2, e_phi = 1 alone: the two planes swapped.
TEST(ApertureFarField, ConstantSheetsRadiateTheirClosedForms) {
  constexpr double k = 7.0, z = 0.3;
  struct Case {
    double e_r, e_phi;
  };
  for (const Case c : {Case{1.0, 1.0}, Case{1.0, 0.0}, Case{0.0, 1.0}}) {
    const moment_method::ApertureField field{
        z, aperture, [c](double) {
          return std::array<std::complex<double>, 2>{c.e_r, c.e_phi};
        }};
    const std::vector<double> theta = {0.2, 0.7, 1.2, 1.5};
    const modes::FarField far = moment_method::far_field(field, k, theta);
    for (std::size_t i = 0; i < theta.size(); ++i) {
      const double s = k * std::sin(theta[i]), u = s * aperture, ct = std::cos(theta[i]);
      const double j0 = std::cyl_bessel_j(0.0, u), j1 = std::cyl_bessel_j(1.0, u);
      const double derivative_part = aperture * j1 / s - (1.0 - j0) / (s * s);
      const double plain_part = (1.0 - j0) / (s * s);
      const double l_e = -2.0 * pi * (c.e_r * derivative_part + c.e_phi * plain_part);
      const double l_h = -2.0 * pi * (c.e_r * plain_part + c.e_phi * derivative_part);
      const std::complex<double> factor =
          std::complex<double>(0.0, -k / (4.0 * pi)) * std::polar(1.0, k * z * ct);
      EXPECT_LT(std::abs(far.samples[i].e_plane - factor * l_e), 1e-10 * std::abs(factor * l_e))
          << c.e_r << " " << c.e_phi << " at " << theta[i];
      EXPECT_LT(std::abs(far.samples[i].h_plane - factor * ct * l_h),
                1e-10 * std::abs(factor * l_h))
          << c.e_r << " " << c.e_phi << " at " << theta[i];
    }
  }
}

}  // namespace
