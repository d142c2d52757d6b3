// The secant root search: exact on a line, quick on a curve, back from a first step the wrong
// way, onto the edge of a jump that has no root, to the bound a root lies beyond, ended by the
// variable's resolution, by a function that cannot be evaluated and by a start already on it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "optimize/root.h"

namespace {

using optimize::RootSample;
using optimize::RootSearch;

double line(double x) { return 2 * (x - 1.3); }
double cubic(double x) { return x * x * x - 2; }
double root_at_2(double x) { return x - 2; }
// -0.2 just below 1, +0.2 from it: no root, the bracket closes on the jump.
double jump(double x) { return x < 1 ? x - 1.2 : x - 0.8; }
double root_at_5(double x) { return x - 5; }
// Between 1.23 and 1.24: on a variable of resolution 0.01 the search ends on landing on either
// again.
double root_at_1234(double x) { return x - 1.234; }
double root_at_1(double x) { return x - 1; }

struct RootCase {
  const char* name;
  double (*f)(double);
  double start;
  RootSearch search;  // lower, upper, first step, tolerance, most trials
  double resolution;  // x is rounded to this before f is evaluated; 0 leaves it as it is
  double x;           // of the sample returned
  double x_within;
  int most_trials;  // at most this many evaluations, the start's aside
};

TEST(OptimizeRoot, EachCaseEndsNearestTheRootInFewTrials) {
  const RootCase cases[] = {
      {"line", line, 0.5, {0, 3, 0.1, 1e-9, 8}, 0, 1.3, 1e-9, 3},
      {"cubic", cubic, 0.5, {0, 3, 0.2, 1e-6, 12}, 0, std::cbrt(2.0), 1e-6, 9},
      {"first step away", root_at_2, 1, {0, 3, -0.1, 1e-9, 8}, 0, 2, 1e-9, 3},
      {"jump", jump, 0.5, {0, 3, 0.1, 1e-9, 30}, 0, 1, 1e-3, 30},
      {"beyond the bound", root_at_5, 1, {0, 3, 0.1, 1e-9, 8}, 0, 3, 0, 8},
      {"resolution", root_at_1234, 0.5, {0, 3, 0.1, 1e-9, 20}, 0.01, 1.23, 1e-12, 4},
      {"on it", root_at_1, 1, {0, 3, 0.1, 1e-9, 8}, 0, 1, 0, 0},
  };
  for (const RootCase& c : cases) {
    int trials = 0;
    const optimize::RootFunction f = [&](double x) -> std::optional<RootSample> {
      ++trials;
      const double at = c.resolution > 0 ? std::round(x / c.resolution) * c.resolution : x;
      return RootSample{at, c.f(at)};
    };
    const RootSample best = optimize::find_root(f, {c.start, c.f(c.start)}, c.search);
    EXPECT_NEAR(best.x, c.x, c.x_within) << c.name;
    EXPECT_EQ(best.f, c.f(best.x)) << c.name;
    EXPECT_LE(trials, c.most_trials) << c.name;
    EXPECT_GE(best.x, c.search.lower) << c.name;
    EXPECT_LE(best.x, c.search.upper) << c.name;
  }
}

TEST(OptimizeRoot, FunctionThatCannotBeEvaluatedEndsTheSearchAtTheStart) {
  int trials = 0;
  const optimize::RootFunction nothing = [&](double) -> std::optional<RootSample> {
    ++trials;
    return std::nullopt;
  };
  const RootSample best = optimize::find_root(nothing, {0.5, 0.7}, {0, 3, 0.1, 1e-9, 8});
  EXPECT_EQ(best.x, 0.5);
  EXPECT_EQ(best.f, 0.7);
  EXPECT_EQ(trials, 1);
}

}  // namespace
