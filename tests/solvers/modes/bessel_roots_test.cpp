// Cutoff numbers: the zeros of J1, J1' and of the coaxial cross products.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solvers/modes/modes.h"

namespace {

constexpr double pi = std::numbers::pi;

// Abramowitz & Stegun, Handbook of Mathematical Functions, Table 9.5: j1,s and j'1,s.
constexpr double table_j1[] = {3.8317059702, 7.0155866698, 10.1734681351, 13.3236919363,
                               16.4706300509};
constexpr double table_j1_prime[] = {1.8411837813, 5.3314427735, 8.5363163663, 11.7060049025,
                                     14.8635886339};

TEST(CircularRoots, MatchAbramowitzStegunTable95) {
  const std::vector<double> tm = modes::circular_tm_roots(5);
  const std::vector<double> te = modes::circular_te_roots(5);
  for (std::size_t s = 0; s < 5; ++s) {
    EXPECT_NEAR(tm[s], table_j1[s], 1e-10) << "j1," << s + 1;
    EXPECT_NEAR(te[s], table_j1_prime[s], 1e-10) << "j'1," << s + 1;
  }
}

// The cross products written from the standard library's Bessel functions, with
// J1' = (J0 - J2) / 2: an evaluation independent of the library's.
double tm_cross(double x, double ratio) {
  return std::cyl_bessel_j(1.0, x) * std::cyl_neumann(1.0, ratio * x) -
         std::cyl_bessel_j(1.0, ratio * x) * std::cyl_neumann(1.0, x);
}
double jp(double x) { return 0.5 * (std::cyl_bessel_j(0.0, x) - std::cyl_bessel_j(2.0, x)); }
double yp(double x) { return 0.5 * (std::cyl_neumann(0.0, x) - std::cyl_neumann(2.0, x)); }
double te_cross(double x, double ratio) { return jp(x) * yp(ratio * x) - jp(ratio * x) * yp(x); }

// Brute force: sign changes on a grid 2000 times finer than the zeros' spacing, then
// plain bisection to the last bit.
template <class F>
std::vector<double> brute_force_roots(F f, double ratio, double x_max) {
  const double step = pi / (ratio - 1.0) / 2000.0;
  std::vector<double> roots;
  for (double left = step * 1e-3; left < x_max; left += step) {
    double lo = left, hi = left + step;
    if ((f(lo, ratio) < 0.0) == (f(hi, ratio) < 0.0)) continue;
    for (int i = 0; i < 80; ++i) {
      const double mid = 0.5 * (lo + hi);
      ((f(mid, ratio) < 0.0) == (f(lo, ratio) < 0.0) ? lo : hi) = mid;
    }
    if (lo <= x_max) roots.push_back(0.5 * (lo + hi));
  }
  return roots;
}

struct RatioCase {
  double ratio;  // outer / inner radius
  double x_max;  // cutoff times inner radius
};

class CoaxialRoots : public ::testing::TestWithParam<RatioCase> {};

TEST_P(CoaxialRoots, AgreeWithBruteForceSearch) {
  const auto [ratio, x_max] = GetParam();
  const std::vector<double> te = modes::coaxial_te_roots(ratio, x_max);
  const std::vector<double> tm = modes::coaxial_tm_roots(ratio, x_max);
  const std::vector<double> te_ref = brute_force_roots(te_cross, ratio, x_max);
  const std::vector<double> tm_ref = brute_force_roots(tm_cross, ratio, x_max);
  ASSERT_EQ(te.size(), te_ref.size());
  ASSERT_EQ(tm.size(), tm_ref.size());
  ASSERT_GE(tm.size(), 4u);
  for (std::size_t s = 0; s < te.size(); ++s) EXPECT_NEAR(te[s], te_ref[s], 1e-11 * te_ref[s]);
  for (std::size_t s = 0; s < tm.size(); ++s) EXPECT_NEAR(tm[s], tm_ref[s], 1e-11 * tm_ref[s]);
}

// Sturm's oscillation theorem: the s-th mode's radial function has s - 1 zeros
// between the walls, so a missed or doubled root shows as a wrong count.
int interior_zeros(const modes::Mode& mode, const modes::Guide& guide) {
  const int points = 5000;
  int changes = 0;
  double before = 0.0;
  for (int i = 1; i < points; ++i) {
    const double r = guide.inner + (guide.outer - guide.inner) * i / points;
    const modes::RadialField f = modes::radial_field(mode, r);
    const double z = mode.family == modes::Family::te ? f.e_r * r : f.e_phi * r;
    if (i > 1 && (z < 0.0) != (before < 0.0)) ++changes;
    before = z;
  }
  return changes;
}

TEST_P(CoaxialRoots, ModeIndexCountsInteriorZeros) {
  const auto [ratio, x_max] = GetParam();
  const modes::Guide guide{1.0, ratio};
  for (const modes::Mode& mode : modes::guide_modes(guide, x_max))
    EXPECT_EQ(interior_zeros(mode, guide), mode.index - 1)
        << (mode.family == modes::Family::te ? "TE1" : "TM1") << mode.index;
}

INSTANTIATE_TEST_SUITE_P(Ratios, CoaxialRoots,
                         ::testing::Values(RatioCase{1.05, 300.0}, RatioCase{1.2, 80.0},
                                           RatioCase{1.5, 40.0}, RatioCase{2.0, 25.0},
                                           RatioCase{4.0, 8.0}, RatioCase{10.0, 3.0},
                                           RatioCase{40.0, 0.8}),
                         [](const auto& info) {
                           return "ratio_" +
                                  std::to_string(static_cast<int>(info.param.ratio * 100)) +
                                  "_percent";
                         });

// McMahon-type expansions of the cross products' zeros (Abramowitz & Stegun, section
// 9.5): beta + p/beta + (q - p^2)/beta^3 + (r - 4pq + 2p^3)/beta^5 + O(beta^-7), mu = 4,
// beta = s pi / (ratio - 1) for J1 Y1 and (s - 1) pi / (ratio - 1) for J1' Y1'.
double mcmahon(double beta, double p, double q, double r) {
  return beta + p / beta + (q - p * p) / std::pow(beta, 3) +
         (r - 4.0 * p * q + 2.0 * p * p * p) / std::pow(beta, 5);
}

// What the expansion's remainder allows (its beta^-7 coefficient stays below 15 for
// these ratios), or the rounding of x, whichever is larger.
double mcmahon_tolerance(double beta) { return std::max(15.0 / std::pow(beta, 7), 1e-13 * beta); }

TEST(CoaxialRoots, FollowMcMahonExpansionsForHigherZeros) {
  const double mu = 4.0;
  for (const double l : {1.5, 2.0, 3.0}) {
    const double cube = (l * l * l - 1.0) / (3.0 * std::pow(8.0 * l, 3) * (l - 1.0));
    const double fifth = (std::pow(l, 5) - 1.0) / (5.0 * std::pow(8.0 * l, 5) * (l - 1.0));
    const double p_tm = (mu - 1.0) / (8.0 * l);
    const double q_tm = 4.0 * (mu - 1.0) * (mu - 25.0) * cube;
    const double r_tm = 32.0 * (mu - 1.0) * (mu * mu - 114.0 * mu + 1073.0) * fifth;
    const double p_te = (mu + 3.0) / (8.0 * l);
    const double q_te = 4.0 * (mu * mu + 46.0 * mu - 63.0) * cube;
    const double r_te = 32.0 * (mu * mu * mu + 185.0 * mu * mu - 2053.0 * mu + 1899.0) * fifth;
    const std::vector<double> tm = modes::coaxial_tm_roots(l, 21.0 * pi / (l - 1.0));
    const std::vector<double> te = modes::coaxial_te_roots(l, 21.0 * pi / (l - 1.0));
    ASSERT_EQ(tm.size(), 20u);
    for (int s = 4; s <= 20; ++s) {
      const double beta = s * pi / (l - 1.0);
      EXPECT_NEAR(tm[s - 1], mcmahon(beta, p_tm, q_tm, r_tm), mcmahon_tolerance(beta))
          << l << " TM1" << s;
      const double beta_te = (s - 1) * pi / (l - 1.0);
      EXPECT_NEAR(te[s - 1], mcmahon(beta_te, p_te, q_te, r_te), mcmahon_tolerance(beta_te))
          << l << " TE1" << s;
    }
  }
}

// A thin coaxial guide is a parallel plate bent into a ring: TE11 has kc -> 2/(a + b),
// with a relative excess (d^2)/6 for d = (b - a)/(b + a); TM1s and TE1(s+1) have
// kc -> s pi/(b - a), off by O((b - a)^2).
TEST(CoaxialRoots, ThinGuideLimits) {
  for (const double l : {1.1, 1.01, 1.001}) {
    const double d = (l - 1.0) / (l + 1.0);
    const std::vector<double> te = modes::coaxial_te_roots(l, 3.5 * pi / (l - 1.0));
    const std::vector<double> tm = modes::coaxial_tm_roots(l, 3.5 * pi / (l - 1.0));
    ASSERT_EQ(te.size(), 4u);
    ASSERT_EQ(tm.size(), 3u);
    EXPECT_NEAR(te[0] * (l + 1.0) / 2.0 - 1.0, d * d / 6.0, 0.05 * d * d) << l;
    for (int s = 1; s <= 3; ++s) {
      EXPECT_NEAR((l - 1.0) * tm[s - 1] / (s * pi), 1.0, (l - 1.0) * (l - 1.0)) << l;
      EXPECT_NEAR((l - 1.0) * te[s] / (s * pi), 1.0, (l - 1.0) * (l - 1.0)) << l;
    }
  }
}

// A coaxial guide around a vanishing inner conductor has the circular guide's TM
// cutoffs and, for TE, those of J1' (A&S Table 9.5), times b.
TEST(CoaxialRoots, ThickGuideTendsToCircle) {
  const double l = 1e5;
  const std::vector<double> te = modes::coaxial_te_roots(l, 15.0 / l);
  const std::vector<double> tm = modes::coaxial_tm_roots(l, 15.0 / l);
  ASSERT_EQ(te.size(), 5u);
  ASSERT_EQ(tm.size(), 4u);
  for (std::size_t s = 0; s < 4; ++s) EXPECT_NEAR(tm[s] * l, table_j1[s], 2e-4);
  for (std::size_t s = 0; s < 5; ++s) EXPECT_NEAR(te[s] * l, table_j1_prime[s], 2e-4);
}

}  // namespace
