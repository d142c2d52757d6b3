// S11 across a band from a rational fit of the points solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "solvers/modes/analysis.h"
#include "solvers/modes/band_points.h"
#include "solvers/modes/rational_fit.h"
#include "tests/solvers/modes/horn_fixture.h"

namespace {

using cd = std::complex<double>;

struct Samples {
  std::vector<double> x;
  std::vector<cd> f;
};

template <class F>
Samples sampled(F f, int count) {
  Samples s;
  for (int i = 0; i < count; ++i) {
    s.x.push_back(i);
    s.f.push_back(f(static_cast<double>(i)));
  }
  return s;
}

// A rational function of degree 2 over 2, poles off the real line as a resonance puts them: the
// fit finds it from three support points and then holds it between the samples too.
TEST(RationalFit, RecoversARationalFunction) {
  const auto f = [](double x) {
    return cd(2.0, 1.0) / (x - cd(3.3, 0.4)) + 0.5 / (x - cd(12.1, -0.2)) + 0.1;
  };
  const Samples s = sampled(f, 21);
  const modes::detail::RationalFit fit(s.x, s.f, 1e-13, 10);
  EXPECT_LE(fit.terms(), 4);
  for (double x = 0.5; x < 20.0; x += 1.0) EXPECT_LT(std::abs(fit(x) - f(x)), 1e-10) << x;
}

// A function that is no rational, e^(i x) through three cycles: every sample within the
// tolerance once enough points support it, and the midpoints near it too.
TEST(RationalFit, ApproximatesAnEntireFunctionToTheTolerance) {
  const auto f = [](double x) { return std::exp(cd(0.0, 0.9 * x)); };
  const Samples s = sampled(f, 21);
  const modes::detail::RationalFit fit(s.x, s.f, 1e-9, 20);
  EXPECT_LT(fit.terms(), 20);
  for (std::size_t i = 0; i < s.x.size(); ++i) EXPECT_LT(std::abs(fit(s.x[i]) - s.f[i]), 1e-9);
  for (double x = 0.5; x < 20.0; x += 1.0) EXPECT_LT(std::abs(fit(x) - f(x)), 1e-7) << x;
  // Held to two support points, it can only lie further off.
  const modes::detail::RationalFit short_fit(s.x, s.f, 1e-9, 2);
  EXPECT_EQ(short_fit.terms(), 2);
  EXPECT_GT(std::abs(short_fit(10.5) - f(10.5)), 1e-3);
  // Begun from a fit of the even samples alone, it keeps that support and meets the tolerance on
  // them all.
  Samples even;
  for (std::size_t i = 0; i < s.x.size(); i += 2) {
    even.x.push_back(s.x[i]);
    even.f.push_back(s.f[i]);
  }
  const modes::detail::RationalFit earlier(even.x, even.f, 1e-9, 10);
  const modes::detail::RationalFit resumed(s.x, s.f, 1e-9, 20, earlier.support());
  ASSERT_GE(resumed.terms(), earlier.terms());
  EXPECT_TRUE(
      std::equal(earlier.support().begin(), earlier.support().end(), resumed.support().begin()));
  for (std::size_t i = 0; i < s.x.size(); ++i) EXPECT_LT(std::abs(resumed(s.x[i]) - s.f[i]), 1e-9);
  for (double x = 0.5; x < 20.0; x += 1.0) EXPECT_LT(std::abs(resumed(x) - f(x)), 1e-7) << x;
}

// A band's points by their index.
std::vector<double> indices(std::size_t count) {
  std::vector<double> x(count);
  for (std::size_t i = 0; i < count; ++i) x[i] = static_cast<double>(i);
  return x;
}

// Which points come first, which next, and which of those probe the fit.
TEST(BandPoints, SpreadsTheFirstPointsThenTakesTheGapsMidpoints) {
  const struct {
    std::size_t points, first, gap;
  } cases[] = {{201, 13, 3}, {50, 13, 1}, {14, 11, 1}, {13, 13, 1}, {7, 7, 1}, {2, 2, 1}};
  for (const auto& c : cases) {
    const modes::detail::BandPoints band(indices(c.points));
    const std::vector<std::size_t> first = band.first_points();
    ASSERT_EQ(first.size(), c.first) << c.points;
    EXPECT_EQ(first[1] - first[0], c.gap) << c.points;
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end())) << c.points;
    EXPECT_EQ(first.back(), c.points - 1) << c.points;
  }
  modes::detail::BandPoints band(indices(201));
  band.add(band.first_points());
  // 0, 3, 13, 29, 50, 74, 100, ...: denser towards the ends, the centre among them.
  const std::vector<std::size_t> first = band.first_points();
  EXPECT_EQ(first[2], 13u);
  EXPECT_EQ(first[6], 100u);
  const std::vector<std::size_t> level = band.midpoints();
  ASSERT_EQ(level.size(), 12u);
  EXPECT_EQ(level[0], 1u);
  EXPECT_EQ(level[1], 8u);
  EXPECT_EQ(level.back(), 198u);
  // Both ends first, then the widest gaps' midpoints: 87 and 113 (26 wide), 62 and 138 (24), ...
  using Batches = std::vector<std::vector<std::size_t>>;
  EXPECT_EQ(band.level_batches(),
            (Batches{{1, 87, 113, 198}, {39, 62, 138, 160}, {8, 21, 179, 192}}));
  // A short level is one batch.
  modes::detail::BandPoints short_band(indices(7));
  short_band.add({0, 2, 6});
  EXPECT_EQ(short_band.level_batches(), (Batches{{1, 4}}));
  band.add(level);
  EXPECT_EQ(band.midpoints().size(), 22u);
}

// The ten-section horn's S11 turns slowly across 8.5 to 11.5 GHz: the sweep solves a fraction of
// its 201 points, and the rest lie within the tolerance of the same model solved point by point.
TEST(BandSweep, InterpolatesS11WithinTheToleranceOfSolvingEveryPoint) {
  modes::SweepRequest request;
  request.band_min = 8.5e9;
  request.band_max = 11.5e9;
  request.pattern_frequencies = {10e9};
  request.threads = 2;
  const modes::Horn horn = modes::corrugated_horn(modes_test::ten_sections());
  const modes::SweepResult fitted = modes::sweep(horn, request);
  request.s11_interpolation = 0.0;
  const modes::SweepResult exact = modes::sweep(horn, request);
  ASSERT_EQ(fitted.status, modes::SweepStatus::ok);
  ASSERT_EQ(exact.status, modes::SweepStatus::ok);
  ASSERT_EQ(exact.s11.size(), 201u);
  EXPECT_EQ(std::count(exact.solved.begin(), exact.solved.end(), true), 201);
  const auto solved = std::count(fitted.solved.begin(), fitted.solved.end(), true);
  EXPECT_LT(solved, 100);
  double worst = 0.0;
  for (std::size_t i = 0; i < exact.s11.size(); ++i) {
    EXPECT_EQ(fitted.frequencies[i], exact.frequencies[i]);
    if (fitted.solved[i]) {
      EXPECT_EQ(fitted.s11[i], exact.s11[i]) << i;
    }
    worst = std::max(worst, std::abs(fitted.s11[i] - exact.s11[i]));
  }
  EXPECT_LT(worst, 1e-4);
  EXPECT_GT(worst, 0.0);
  // The points solved, and so every number, do not depend on the thread count.
  request.s11_interpolation = modes::SweepRequest{}.s11_interpolation;
  request.threads = 1;
  const modes::SweepResult one_thread = modes::sweep(horn, request);
  EXPECT_EQ(one_thread.solved, fitted.solved);
  EXPECT_EQ(one_thread.s11, fitted.s11);
}

}  // namespace
