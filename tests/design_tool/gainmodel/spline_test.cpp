// Cubic spline fit and evaluation on small lists with known answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "gainmodel/gainmodel.h"
#include "support/console_capture.h"

namespace {

// An end slope this large lies above the 0.99e30 threshold and asks for a zero second derivative
// at that end.
constexpr float natural = 1e30f;

struct Probe {
  float x;
  float y;
};

// The lists xs, ys and d2 have one entry per point and must stay equally long; an empty between
// list skips the probes.
struct SplineCase {
  std::string name;
  std::vector<float> xs;
  std::vector<float> ys;
  float slope_first;
  float slope_last;
  std::vector<float> d2;       // second derivatives the fit must give
  std::vector<Probe> between;  // values away from the points, extrapolation included
};

const float inf = std::numeric_limits<float>::infinity();

const std::vector<SplineCase> spline_cases = {
    {"natural hump",
     {0, 1, 2},
     {0, 1, 0},
     natural,
     natural,
     {0, -3, 0},
     {{0.5f, 0.6875f}, {3, -1}, {-1, -1}}},
    {"hump, end slopes 0 and 0", {0, 1, 2}, {0, 1, 0}, 0, 0, {6, -6, 6}, {}},
    {"hump, end slopes 1 and -1", {0, 1, 2}, {0, 1, 0}, 1, -1, {2, -4, 2}, {}},
    {"straight line, uneven steps",
     {0, 1, 3, 4},
     {1, 3, 7, 9},
     natural,
     natural,
     {0, 0, 0, 0},
     {{2, 5}, {5, 11}, {-2, -3}}},
    // With its true end slopes the spline is the cubic x^3 itself.
    {"cubic with its end slopes",
     {0, 1, 3, 4},
     {0, 1, 27, 64},
     0,
     48,
     {0, 6, 18, 24},
     {{0.5f, 0.125f}, {2, 8}, {3.5f, 42.875f}, {5, 125}, {-1, -1}}},
};

TEST(Spline, FitsSecondDerivativesAndEvaluatesThroughAndBetweenThePoints) {
  for (const SplineCase& c : spline_cases) {
    SCOPED_TRACE(c.name);
    const auto n = static_cast<std::int32_t>(c.xs.size());
    // The filler differs from every expected value, so an entry the fit leaves unwritten fails the
    // comparison.
    std::vector<float> d2(c.xs.size(), -999.0f);
    SPLINE(c.xs.data(), c.ys.data(), n, c.slope_first, c.slope_last, d2.data());
    for (std::size_t i = 0; i < d2.size(); ++i) {
      // The tolerance is absolute up to magnitude 1 and relative above it, so 24 may be off by
      // 0.00024.
      EXPECT_NEAR(d2[i], c.d2[i], 1e-5f * std::max(1.0f, std::fabs(c.d2[i]))) << "point " << i + 1;
    }

    // Every tabulated abscissa gives its ordinate exactly.
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      float y = -999.0f;
      // At a tabulated point the two weights are 1 and 0 and the cubic terms vanish, which is why
      // exact equality can be asked for.
      SPLINT(c.xs.data(), c.ys.data(), d2.data(), n, c.xs[i], y);
      EXPECT_EQ(y, c.ys[i]) << "at x = " << c.xs[i];
    }
    for (const Probe& p : c.between) {
      float y = -999.0f;
      SPLINT(c.xs.data(), c.ys.data(), d2.data(), n, p.x, y);
      // For the natural hump at 0.5 both weights are 0.5: the straight line gives 0.5, the cubic
      // term (0.125 - 0.5) * -3 / 6 adds 0.1875, together 0.6875.
      EXPECT_NEAR(y, p.y, 1e-5f * std::max(1.0f, std::fabs(p.y))) << "at x = " << p.x;
    }
  }
}

TEST(Spline, OnlySlopesAbove099e30LeaveAnEndNatural) {
  const float xs[] = {0, 1, 2};
  const float ys[] = {0, 1, 0};
  const float threshold = 0.99e30f;
  const float above = std::nextafter(threshold, inf);
  struct Ends {
    float slope_first;
    float slope_last;
  };
  // The pairs put the threshold itself at each end alone and at both, then the next float above it
  // at the first end, so the comparison must be strict.
  for (const Ends& e : {Ends{threshold, natural}, Ends{natural, threshold},
                        Ends{threshold, threshold}, Ends{above, threshold}}) {
    SCOPED_TRACE(testing::Message() << "slopes " << e.slope_first << ", " << e.slope_last);
    float d2[3] = {};
    SPLINE(xs, ys, 3, e.slope_first, e.slope_last, d2);
    // A given slope of that size forces an enormous curvature at its end.
    if (e.slope_first > threshold) {
      EXPECT_EQ(d2[0], 0.0f);
    } else {
      // With unit steps, a slope of 0.99e30 here and a natural far end give a second derivative of
      // about -3.4e30, well clear of the bound.
      EXPECT_GT(std::fabs(d2[0]), 1e29f);
    }
    if (e.slope_last > threshold) {
      EXPECT_EQ(d2[2], 0.0f);
    } else {
      EXPECT_GT(std::fabs(d2[2]), 1e29f);
    }
  }
}

TEST(Spline, EqualAbscissaePauseAndGiveNaN) {
  const float xs[] = {1, 1};
  const float ys[] = {0, 1};
  const float d2[] = {0, 0};
  // The line end is the input that lets the pause return.
  testsupport::ConsoleCapture console("\n");
  float y = 0.0f;
  SPLINT(xs, ys, d2, 2, 1.5f, y);
  EXPECT_NE(console.output().find("bad xa input in splint"), std::string::npos);
  // The interval has zero width, so the weights are -0.5 / 0 and 0.5 / 0, both infinite; the first
  // times the ordinate 0 gives NaN.
  EXPECT_TRUE(std::isnan(y));
}

}  // namespace
