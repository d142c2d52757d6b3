// Fractional-order Bessel runs against Boost's own values, the edge functions' Sonine integrals
// against their defining integral, Jacobi polynomials and all, by quadrature, and the slot's edge
// functions' projections against theirs by Boost's tanh-sinh quadrature.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/jacobi.hpp>

#include "solvers/modes/edge_functions.h"
#include "solvers/modes/sonine.h"
#include "tests/solvers/modes/std_fields.h"

namespace {

struct RunCase {
  const char* name;
  double nu, y;
  int count;
};

class BesselRun : public ::testing::TestWithParam<RunCase> {};

// Miller's recurrence below the argument, across it and far above it, next to a zero of the
// lowest order and up to its reach; beyond it the upward recurrence, at arguments the far kt
// integral and the guide's fastest modes ask.
TEST_P(BesselRun, MatchesBoostOrderByOrder) {
  const RunCase& c = GetParam();
  Eigen::VectorXd run(c.count);
  modes::detail::bessel_run(c.nu, c.y, run);
  for (int k = 0; k < c.count; ++k) {
    const double expected = boost::math::cyl_bessel_j(c.nu + k, c.y);
    EXPECT_NEAR(run[k], expected, 1e-12 * std::max(1.0, std::abs(expected)) + 1e-300)
        << "order " << c.nu + k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BesselRun,
    ::testing::Values(RunCase{"below", 8.0 / 3.0, 60.0, 40}, RunCase{"across", 8.0 / 3.0, 20.0, 60},
                      RunCase{"above", 11.0 / 3.0, 0.5, 30}, RunCase{"tiny", 8.0 / 3.0, 1e-6, 5},
                      // J_(8/3) vanishes near 6.2; the run takes its scale from J_(11/3) there.
                      RunCase{"near_zero", 8.0 / 3.0, 6.2196, 20},
                      RunCase{"wide", 8.0 / 3.0, 390.0, 30},
                      RunCase{"far", 11.0 / 3.0, 2500.0, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// I_n(y) = Int_0^1 s^2 (1 - s^2)^alpha P_n^(1,alpha)(1 - 2 s^2) J1(y s) ds with s = 1 - v^3 near
// the weight's end (Gauss-Legendre on panels in v), for both edges' alpha.
double defining_integral(int n, double alpha, double y) {
  double sum = 0.0;
  modes_test::gauss_panels(0.0, 1.0, 8 + static_cast<int>(y), [&](double v, double w) {
    const double s = 1.0 - v * v * v, ds = 3.0 * v * v;
    sum += w * ds * s * s * std::pow(1.0 - s * s, alpha) *
           boost::math::jacobi(static_cast<unsigned>(n), 1.0, alpha, 1.0 - 2.0 * s * s) *
           std::cyl_bessel_j(1.0, y * s);
  });
  return sum;
}

TEST(SonineIntegrals, EqualTheirDefiningIntegrals) {
  for (const double alpha : {2.0 / 3.0, 5.0 / 3.0})
    for (const double y : {0.3, 4.0, 17.5, 60.0}) {
      Eigen::VectorXd closed(9), tm(9), te(9);
      modes::detail::sonine_integrals(alpha, y, closed);
      modes::detail::edge_sonine_integrals(y, tm, te);
      EXPECT_LT((closed - (alpha < 1.0 ? tm : te)).cwiseAbs().maxCoeff(),
                1e-14 * closed.cwiseAbs().maxCoeff());
      for (int n = 0; n < closed.size(); ++n) {
        const double direct = defining_integral(n, alpha, y);
        EXPECT_NEAR(closed[n], direct, 1e-10 * std::max(1.0, std::abs(direct)))
            << "alpha " << alpha << ", y " << y << ", n " << n;
      }
    }
}

// pi kc^2 Int psi_n(u) Z(kc r) r dr over the slot r1 < r < r2, u = (r - r1) / (r2 - r1), by
// tanh-sinh (which takes the u^(2/3) end as it is) on pieces of about a radian of the mode's phase.
double slot_projection(const modes::Mode& m, const modes::Guide& g, int n) {
  const double w = g.outer - g.inner;
  const bool te = m.family == modes::Family::te;
  const auto integrand = [&](double u) {
    const double r = g.inner + w * u, x = m.cutoff * r;
    const double z = m.j_coef * std::cyl_bessel_j(1.0, x) +
                     (m.y_coef != 0.0 ? m.y_coef * std::cyl_neumann(1.0, x) : 0.0);
    const double psi = te ? std::pow(u, 5.0 / 3.0) * (1.0 - u) * (1.0 - u) * std::pow(u, n)
                          : std::pow(u, 2.0 / 3.0) * (1.0 - u) * std::pow(u, n);
    return psi * z * r * w;
  };
  boost::math::quadrature::tanh_sinh<double> rule;
  const int pieces = 1 + static_cast<int>(m.cutoff * w);
  double sum = 0.0;
  for (int p = 0; p < pieces; ++p)
    sum += rule.integrate(integrand, static_cast<double>(p) / pieces,
                          static_cast<double>(p + 1) / pieces);
  return std::numbers::pi * m.cutoff * m.cutoff * sum;
}

// Both the larger bore's modes, up to some 60 radians of phase across the slot, and the slot's
// own (coaxial, with Y's share), each on the few panels its phase asks for.
TEST(SlotEdgeProjections, EqualTheirDefiningIntegrals) {
  const modes::Guide slot{0.011, 0.0134};
  const std::vector<modes::Mode> bore = modes::guide_modes({0.0, slot.outer}, 60.0 / 0.0024);
  const std::vector<modes::Mode> own = modes::guide_modes(slot, 60.0 / 0.0024);
  for (const std::vector<modes::Mode>* set : {&bore, &own}) {
    const Eigen::MatrixXd p = modes::detail::annulus_edge_projections(*set, slot);
    ASSERT_EQ(p.rows(), static_cast<Eigen::Index>(set->size()));
    for (std::size_t m = 0; m < set->size(); m += 5) {
      const modes::Mode& mode = (*set)[m];
      const bool te = mode.family == modes::Family::te;
      const int first = te ? 0 : modes::detail::slot_edge_te_functions;
      const int count =
          te ? modes::detail::slot_edge_te_functions : modes::detail::slot_edge_tm_functions;
      for (int n = 0; n < count; ++n) {
        const double direct = slot_projection(mode, slot, n);
        EXPECT_NEAR(p(static_cast<Eigen::Index>(m), first + n), direct,
                    1e-11 * std::max(1.0, std::abs(direct)))
            << (te ? "TE" : "TM") << mode.index << " kc w " << mode.cutoff * 0.0024 << " n " << n;
      }
      for (int other = 0; other < modes::detail::slot_edge_functions; ++other) {
        if (other < first || other >= first + count) {
          EXPECT_EQ(p(static_cast<Eigen::Index>(m), other), 0.0);
        }
      }
    }
  }
}

}  // namespace
