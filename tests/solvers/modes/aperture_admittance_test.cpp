// The aperture of a circular guide in an endless metal plane: the modes' admittance against the
// single-mode aperture solution, the power it takes against the power the aperture field
// radiates into the half space, and the open guide's reflection as modes are added; the rim
// basis against the modes' limit and against the power its own field radiates.
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/math/special_functions/jacobi.hpp>

#include "solvers/modes/flanged_tail.h"
#include "solvers/modes/modes.h"
#include "solvers/modes/radiation.h"
#include "support/flanged_waveguide_reference.h"
#include "tests/solvers/modes/std_fields.h"

namespace {

using complex = std::complex<double>;
constexpr double pi = std::numbers::pi;
constexpr double radius = 0.011;

std::vector<modes::Mode> guide_modes(int count) {
  const modes::Guide guide{0.0, radius};
  return modes::guide_modes(guide, modes::cutoff_limit(guide, count));
}

// The modes' own reflection, (I + Y)^-1 (I - Y), of their admittance.
Eigen::MatrixXcd modal_load(const std::vector<modes::Mode>& ms, double k) {
  const Eigen::MatrixXcd y = modes::flanged_admittance(ms, radius, k);
  const Eigen::MatrixXcd identity = Eigen::MatrixXcd::Identity(y.rows(), y.cols());
  return (identity + y).partialPivLu().solve(identity - y);
}

class OneMode : public ::testing::TestWithParam<double> {};

// TE11 alone: the single-mode variational solution of the flanged guide (Marcuvitz's
// Waveguide Handbook; Bailey & Swift 1968), computed by Simpson's rule on its own.
TEST_P(OneMode, EqualsTheSingleModeApertureSolution) {
  const double ka = GetParam();
  const std::vector<modes::Mode> te11 = guide_modes(1);
  ASSERT_EQ(te11.size(), 1u);
  const complex load = modal_load(te11, ka / radius)(0, 0);
  const complex reference = test_reference::flanged_te11_reflection(ka);
  RecordProperty("reflection", std::to_string(std::abs(load)));
  EXPECT_LT(std::abs(load - reference), 2e-4) << load << " against " << reference;
}

INSTANTIATE_TEST_SUITE_P(Apertures, OneMode, ::testing::Values(2.0, 2.75, 4.0, 7.5, 15.0),
                         [](const auto& info) {
                           return "ka_" + std::to_string(static_cast<int>(10 * info.param));
                         });

// The power the half space takes from the aperture, by the magnetic current -2 z x E of the
// aperture field with its image (Balanis, "Antenna Theory", sec. 12.5): the far field
//   E_theta = jk/2pi (F_x cos(phi) + F_y sin(phi)),
//   E_phi = jk/2pi cos(theta) (F_y cos(phi) - F_x sin(phi)),
// F the aperture field's transform, integrated over the hemisphere. The field's profile
// e_r(r) sin(phi) r^ + e_phi(r) cos(phi) phi^ is summed point by point on rings r = a (1 - v^3),
// which gather towards the rim, where an edge field grows as d^-1/3.
struct Field {
  complex e_r, e_phi;
};
using Profile = std::function<Field(double r)>;

double hemisphere_power(const Profile& profile, double k) {
  struct Point {
    double x, y;
    complex ex, ey;
  };
  std::vector<Point> aperture;
  const int rings = 8, around = 48;
  modes_test::gauss_panels(0.0, 1.0, rings, [&](double v, double w) {
    const double r = radius * (1.0 - v * v * v), dr = 3.0 * radius * v * v;
    const double weight = w * dr * r * 2.0 * pi / around;
    const Field f = profile(r);
    for (int q = 0; q < around; ++q) {
      const double phi = 2.0 * pi * q / around;
      const complex er = weight * f.e_r * std::sin(phi), ephi = weight * f.e_phi * std::cos(phi);
      aperture.push_back({r * std::cos(phi), r * std::sin(phi),
                          er * std::cos(phi) - ephi * std::sin(phi),
                          er * std::sin(phi) + ephi * std::cos(phi)});
    }
  });
  double power = 0.0;
  const int thetas = 6, phis = 24;
  modes_test::gauss_panels(0.0, pi / 2, thetas, [&](double theta, double w) {
    const double weight = w * std::sin(theta) * 2.0 * pi / phis;
    for (int q = 0; q < phis; ++q) {
      const double phi = 2.0 * pi * (q + 0.5) / phis;
      const double u = k * std::sin(theta), c = std::cos(phi), s = std::sin(phi);
      complex fx, fy;
      for (const Point& a : aperture) {
        const complex phase = std::exp(complex(0.0, u * (a.x * c + a.y * s)));
        fx += phase * a.ex;
        fy += phase * a.ey;
      }
      const double scale = k / (2.0 * pi);
      const double intensity =
          0.5 * scale * scale *
          (std::norm(fx * c + fy * s) + std::pow(std::cos(theta), 2) * std::norm(fy * c - fx * s));
      power += weight * intensity;
    }
  });
  return power;
}

// The modes' field with their E amplitudes, rebuilt with the standard library's Bessel functions.
template <class Amplitudes>
Profile modal_profile(const std::vector<modes::Mode>& ms, const Amplitudes& e_amplitude) {
  return [ms, e_amplitude](double r) {
    complex er, ephi;
    for (std::size_t m = 0; m < ms.size(); ++m) {
      const modes::RadialField f = modes_test::std_field(ms[m], r);
      er += e_amplitude[static_cast<Eigen::Index>(m)] * f.e_r;
      ephi += e_amplitude[static_cast<Eigen::Index>(m)] * f.e_phi;
    }
    return Field{er, ephi};
  };
}

// Waves of every kind leave the aperture, propagating and evanescent; what the admittance
// sends back leaves through the aperture the power the half space receives.
TEST(FlangedAperture, TakesThePowerTheHalfSpaceReceives) {
  const double ka = 8.0, k = ka / radius;
  modes::ApertureWaves w;
  w.radius = radius;
  w.k = k;
  w.modes = modes::guide_modes(modes::Guide{0.0, radius}, 12.0 / radius);
  ASSERT_EQ(w.modes.size(), 7u);  // TE11 TM11 TE12 TM12 propagating, TE13 TM13 TE14 not
  w.leaving.resize(7);
  w.leaving << complex(1.0, 0.2), complex(-0.4, 0.3), complex(0.2, -0.1), complex(0.3, 0.5),
      complex(0.05, 0.02), complex(-0.1, 0.04), complex(0.02, 0.03);
  w.returning = modal_load(w.modes, k) * w.leaving;
  const Eigen::VectorXcd z =
      modes::wave_impedances(w.modes, modes::axial_wavenumbers(w.modes, k), k);
  const Eigen::VectorXcd e_amplitude = z.cwiseSqrt().cwiseProduct(w.leaving + w.returning);
  const double delivered = modes::aperture_power(w);
  const double radiated = hemisphere_power(modal_profile(w.modes, e_amplitude), k);
  EXPECT_NEAR(delivered / radiated, 1.0, 1e-6) << delivered << " against " << radiated;
}

class OpenGuide : public ::testing::TestWithParam<double> {};

// Reciprocity makes the admittance symmetric; the open guide's TE11 reflection settles as
// modes are added, each doubling from 4 on moving it less.
TEST_P(OpenGuide, IsReciprocalAndConvergesWithTheModes) {
  const double ka = GetParam(), k = ka / radius;
  std::vector<complex> reflections;
  for (const int count : {1, 2, 4, 8, 16, 32, 64}) {
    const std::vector<modes::Mode> ms = guide_modes(count);
    const Eigen::MatrixXcd y = modes::flanged_admittance(ms, radius, k);
    EXPECT_LT((y - y.transpose()).cwiseAbs().maxCoeff(), 1e-12 * y.cwiseAbs().maxCoeff());
    reflections.push_back(modal_load(ms, k)(0, 0));
  }
  const complex last = reflections.back();
  for (std::size_t i = 0; i + 1 < reflections.size(); ++i)
    RecordProperty("moves_" + std::to_string(i), std::to_string(std::abs(reflections[i] - last)));
  for (std::size_t i = 3; i + 1 < reflections.size(); ++i)
    EXPECT_LT(std::abs(reflections[i] - last), std::abs(reflections[i - 1] - last))
        << "count step " << i;
  EXPECT_LT(std::abs(reflections[reflections.size() - 2] - last), 5e-4);
}

INSTANTIATE_TEST_SUITE_P(Apertures, OpenGuide, ::testing::Values(2.5, 4.5, 9.0),
                         [](const auto& info) {
                           return "ka_" + std::to_string(static_cast<int>(10 * info.param));
                         });

// The rim basis reaches the modes' limit from the first count: the open guide's TE11 reflection
// with 1 to 16 of the guide's modes in the bore against the modes' own at 64 and 128, extrapolated
// (Richardson, order 1) to an endless count; and reciprocity, its reflection symmetric.
TEST_P(OpenGuide, TheRimBasisReachesTheModesLimitWithFewModes) {
  const double ka = GetParam(), k = ka / radius;
  const complex at_64 = modal_load(guide_modes(64), k)(0, 0);
  const complex at_128 = modal_load(guide_modes(128), k)(0, 0);
  const complex limit = 2.0 * at_128 - at_64;
  RecordProperty("modes_128_from_limit", std::to_string(std::abs(at_128 - limit)));
  for (const int count : {1, 2, 4, 8, 16}) {
    const std::vector<modes::Mode> ms = guide_modes(count);
    const Eigen::MatrixXcd r =
        modes::aperture_load(ms, radius, k, modes::ApertureReflection::flanged);
    EXPECT_LT((r - r.transpose()).cwiseAbs().maxCoeff(), 1e-9) << count << " modes";
    EXPECT_LT(std::abs(r(0, 0) - limit), 3e-4)
        << count << " modes: " << r(0, 0) << " against " << limit;
  }
}

// An edge function's profile, s = r / a: the TM ones grad phi_n with phi_n = s (1 - s^2)^(2/3)
// P_n^(1,2/3)(1 - 2 s^2), the TE ones z x grad psi_n with psi_n = s (1 - s^2)^(5/3)
// P_n^(1,5/3)(1 - 2 s^2), from Boost's Jacobi polynomials (dP_n^(a,b)/dt = (n + a + b + 1) / 2
// P_(n-1)^(a+1,b+1)).
modes::RadialField edge_profile(bool te, int n, double r) {
  const double alpha = te ? 5.0 / 3.0 : 2.0 / 3.0, s = r / radius, t = 1.0 - 2.0 * s * s;
  const auto order = static_cast<unsigned>(n);
  const double w = std::pow(1.0 - s * s, alpha),
               dw = -2.0 * alpha * s * std::pow(1.0 - s * s, alpha - 1.0);
  const double p = boost::math::jacobi(order, 1.0, alpha, t);
  const double dp =
      n == 0 ? 0.0 : 0.5 * (n + alpha + 2.0) * boost::math::jacobi(order - 1, 2.0, alpha + 1.0, t);
  const double slope = w * p + s * dw * p + s * w * dp * (-4.0 * s);  // of s w p
  const double over_s = w * p;
  return te ? modes::RadialField{over_s / radius, slope / radius}
            : modes::RadialField{slope / radius, over_s / radius};
}

// The rim basis's field, its TE modes' and edge functions' profiles rebuilt here, with the
// coefficients it solved for: the power the bore's waves deliver, (|b|^2 - |a|^2) / 2, is what
// that field radiates into the half space; and its waves on the guide's modes deliver the same.
TEST(RimBasis, DeliversThePowerItsApertureFieldRadiates) {
  const double ka = 8.0, k = ka / radius;
  const std::vector<modes::Mode> bore =
      modes::guide_modes(modes::Guide{0.0, radius}, 12.0 / radius);
  Eigen::VectorXcd leaving(7);
  leaving << complex(1.0, 0.2), complex(-0.4, 0.3), complex(0.2, -0.1), complex(0.3, 0.5),
      complex(0.05, 0.02), complex(-0.1, 0.04), complex(0.02, 0.03);
  const modes::RimBasis rim = modes::rim_basis(bore, radius, k);
  const modes::RimSolution solution = modes::solve_rim(rim, k);
  const Eigen::VectorXcd c = solution.coefficients * leaving;
  const auto te = static_cast<Eigen::Index>(rim.te_modes.size());
  const Profile field = [&](double r) {
    Field f;
    for (Eigen::Index i = 0; i < te; ++i) {
      const modes::RadialField m =
          modes_test::std_field(rim.te_mode_list[static_cast<std::size_t>(i)], r);
      f.e_r += c[i] * m.e_r;
      f.e_phi += c[i] * m.e_phi;
    }
    for (int n = 0; n < rim.te_edge + rim.tm_edge; ++n) {
      const bool is_te = n < rim.te_edge;
      const modes::RadialField e = edge_profile(is_te, is_te ? n : n - rim.te_edge, r);
      const complex weight = c[te + n] * rim.edge_scale[n];
      f.e_r += weight * e.e_r;
      f.e_phi += weight * e.e_phi;
    }
    return f;
  };
  const modes::ApertureWaves w{radius, k, bore, leaving, solution.reflection * leaving};
  const double delivered = modes::aperture_power(w);
  const double radiated = hemisphere_power(field, k);
  EXPECT_NEAR(delivered / radiated, 1.0, 1e-6) << delivered << " against " << radiated;
  EXPECT_NEAR(modes::aperture_power(modes::rim_waves(rim, solution, k, leaving)), delivered,
              1e-9 * delivered);
}

// The guide's modes beyond 3 k_max a enter through moments in (k a / kc a)^2; above k_max every
// mode is summed one by one. The same basis told that k_max is 0 takes that way: the two agree to
// rounding, at the band's top and well inside it.
TEST(RimBasis, FarGuideModesByMomentsEqualTheirSum) {
  const std::vector<modes::Mode> bore = guide_modes(24);
  const modes::RimBasis by_moments = modes::rim_basis(bore, radius, 9.0 / radius, false);
  ASSERT_LT(by_moments.near_guide, static_cast<Eigen::Index>(by_moments.guide.size()) / 4);
  modes::RimBasis one_by_one = by_moments;
  one_by_one.ka_max = 0.0;
  for (const double ka : {3.0, 9.0}) {
    const Eigen::MatrixXcd r = modes::solve_rim(by_moments, ka / radius).reflection;
    const Eigen::MatrixXcd direct = modes::solve_rim(one_by_one, ka / radius).reflection;
    EXPECT_LT((r - direct).cwiseAbs().maxCoeff(), 1e-12 * r.cwiseAbs().maxCoeff())
        << "ka " << ka << ", largest " << r.cwiseAbs().maxCoeff();
  }
}

struct TailCase {
  const char* name;
  double ka;      // of the frequency evaluated
  double ka_max;  // the tail is built for ka up to this
  int modes;
};

class FlangedTailSum : public ::testing::TestWithParam<TailCase> {};

// The tail's moments against the same nodes summed one by one at the frequency's own weights
// (the straightforward quadrature), and against the integral without a tail, whose nodes differ
// beyond 2 ka: the two quadratures agree within the panels' error, 1e-6. The integral without a
// tail is the one checked above against the single-mode solution and the radiated power. Above
// its k_max the tail is not used at all. A wide aperture, whose tail would start (3 ka) beyond
// the integral's end, must still give that admittance.
TEST_P(FlangedTailSum, EqualsTheNodeByNodeSum) {
  const TailCase& c = GetParam();
  const std::vector<modes::Mode> ms = guide_modes(c.modes);
  const double k = c.ka / radius;
  const modes::FlangedTail tail = modes::flanged_tail(ms, radius, c.ka_max / radius);
  const Eigen::MatrixXcd y = modes::flanged_admittance(ms, radius, k, &tail);
  const Eigen::MatrixXcd plain = modes::flanged_admittance(ms, radius, k);
  const double size = plain.cwiseAbs().maxCoeff();
  ASSERT_TRUE(y.allFinite()) << y;
  if (c.ka > c.ka_max) {
    EXPECT_EQ(y, plain);
    return;
  }
  const Eigen::MatrixXcd direct = modes::detail::flanged_admittance_direct(ms, radius, k, tail);
  EXPECT_LT((y - direct).cwiseAbs().maxCoeff(), 1e-13 * size);
  EXPECT_LT((y - plain).cwiseAbs().maxCoeff(), 1e-6 * size);
}

INSTANTIATE_TEST_SUITE_P(Apertures, FlangedTailSum,
                         ::testing::Values(TailCase{"low", 0.5, 8.0, 12},
                                           TailCase{"mid", 4.5, 8.0, 30},
                                           TailCase{"top", 8.0, 8.0, 30},
                                           TailCase{"above", 9.0, 8.0, 30},
                                           TailCase{"wide_below_top", 190.0, 215.0, 4},
                                           TailCase{"wide_top", 215.0, 215.0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
