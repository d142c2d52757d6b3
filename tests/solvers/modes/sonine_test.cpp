// Fractional-order Bessel runs against Boost's own values, and the edge functions' Sonine
// integrals against their defining integral, Jacobi polynomials and all, by quadrature.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/jacobi.hpp>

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

}  // namespace
