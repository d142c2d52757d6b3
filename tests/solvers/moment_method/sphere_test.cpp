// Plane-wave scattering by a perfectly conducting sphere: the currents' bistatic far field in
// the E and H planes against the Mie series (mie_sphere.h), its convergence as the generating
// curve is refined, and the curve's checks.
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "solvers/moment_method/moment_method.h"
#include "tests/solvers/moment_method/mie_sphere.h"

namespace {

using moment_method::CurvePoint;
using moment_method::Status;
constexpr double pi = std::numbers::pi;
constexpr double radius = 1.0;

// A half circle from the pole on +z to the pole on -z (or back), its nodes on the sphere.
std::vector<CurvePoint> sphere(int segments, bool reversed) {
  std::vector<CurvePoint> curve;
  for (int i = 0; i <= segments; ++i) {
    const double a = pi * i / segments;
    curve.push_back({radius * std::cos(a), i == 0 || i == segments ? 0.0 : radius * std::sin(a)});
  }
  if (reversed) std::reverse(curve.begin(), curve.end());
  return curve;
}

moment_method::IncidentField plane_wave(double k) {
  return [k](const Eigen::Vector3d& p) {
    return Eigen::Vector3cd(std::exp(std::complex<double>(0.0, -k * p.z())), 0.0, 0.0);
  };
}

// The largest complex difference from the Mie series over both cuts, every 5 degrees,
// relative to the largest Mie field there.
double mie_error(double ka, int segments, bool reversed = false) {
  const double k = ka / radius;
  const moment_method::Solution s =
      moment_method::solve(sphere(segments, reversed), k, plane_wave(k));
  EXPECT_EQ(s.status, Status::ok);
  std::vector<double> theta;
  for (int d = 0; d <= 180; d += 5) theta.push_back(d * pi / 180.0);
  const modes::FarField field = moment_method::far_field(s.currents, theta);
  double worst = 0.0, largest = 0.0;
  for (std::size_t i = 0; i < theta.size(); ++i) {
    const modes::FarFieldSample mie = exterior_test::mie_far_field(k, radius, theta[i]);
    largest = std::max({largest, std::abs(mie.e_plane), std::abs(mie.h_plane)});
    worst = std::max({worst, std::abs(field.samples[i].e_plane - mie.e_plane),
                      std::abs(field.samples[i].h_plane - mie.h_plane)});
  }
  return worst / largest;
}

// Second-order convergence: the error falls about fourfold as the segments double.
TEST(SphereMie, BistaticCutsConvergeToTheMieSeries) {
  struct Case {
    double ka;
    double coarse_tolerance;  // 12 segments
    double fine_tolerance;    // 24 segments
  };
  for (const Case c : {Case{1.0, 0.015, 0.004}, Case{2.0, 0.025, 0.006}, Case{3.0, 0.025, 0.006}}) {
    SCOPED_TRACE(c.ka);
    const double coarse = mie_error(c.ka, 12), fine = mie_error(c.ka, 24);
    EXPECT_LT(coarse, c.coarse_tolerance);
    EXPECT_LT(fine, c.fine_tolerance);
    EXPECT_GT(coarse / fine, 3.0);
  }
}

// The curve traversed from the -z pole: the tangent's direction must not matter.
TEST(SphereMie, CurveDirectionDoesNotMatter) { EXPECT_LT(mie_error(2.0, 24, true), 0.006); }

// The reference itself: as ka goes to 0 the backscatter cross-section tends to Rayleigh's
// 9 pi k^4 a^6 (Balanis, "Advanced Engineering Electromagnetics", ch. 11).
TEST(SphereMie, SmallSphereBackscatterIsRayleighs) {
  const double k = 0.02 / radius;
  const double sigma = 4.0 * pi * std::norm(exterior_test::mie_far_field(k, radius, pi).e_plane);
  EXPECT_NEAR(sigma / (9.0 * pi * std::pow(k, 4) * std::pow(radius, 6)), 1.0, 1e-3);
}

TEST(Curve, MalformedCurvesAreRefused) {
  struct Case {
    std::vector<CurvePoint> curve;
    double k;
    Status status;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {{{1, 0}, {0, 1}}, 1.0, Status::too_few_points},
      {{{1, 0.1}, {0, 1}, {-1, 0}}, 1.0, Status::open_curve},
      {{{1, 0}, {0, 1}, {-1, 0.1}}, 1.0, Status::open_curve},
      {{{1, 0}, {0, -1}, {-1, 0}}, 1.0, Status::bad_point},
      {{{1, 0}, {nan, 1}, {-1, 0}}, 1.0, Status::bad_point},
      {{{1, 0}, {0, 0}, {-1, 0}}, 1.0, Status::bad_point},
      {{{1, 0}, {0, 1}, {0, 1}, {-1, 0}}, 1.0, Status::empty_segment},
      {{{1, 0}, {0, 1}, {-1, 0}}, 0.0, Status::bad_wavenumber},
      {{{1, 0}, {0, 1}, {-1, 0}}, nan, Status::bad_wavenumber},
      // Rings beyond what the largest angle rule integrates: 2 k r = 600.
      {{{1, 0}, {0, 100}, {-1, 0}}, 3.0, Status::too_large},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(moment_method::solve(cases[i].curve, cases[i].k, plane_wave(1.0)).status,
              cases[i].status);
  }
}

}  // namespace
