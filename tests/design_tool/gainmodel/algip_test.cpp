// Lagrange interpolation across a list of points.
#include <gtest/gtest.h>

#include <cstdint>

#include "gainmodel/gainmodel.h"

namespace {

TEST(Algip, ReturnsEachNodeValueExactlyForEveryNumberOfPoints) {
  const float angles[] = {25, 30, 35, 40, 45, 50, 55};
  const float radii[] = {0.68092f, 0.70481f, 0.72095f, 0.73846f, 0.76205f, 0.79223f, 0.82772f};
  for (std::int32_t n = 1; n <= 7; ++n) {
    for (std::int32_t k = 0; k < n; ++k) {
      EXPECT_EQ(ALGIP(angles[k], angles, radii, n), radii[k]) << n << " points, node " << k + 1;
    }
  }
}

TEST(Algip, ReproducesThePolynomialThroughThePoints) {
  struct Case {
    float x;
    float xs[3];
    float ys[3];
    std::int32_t n;
    float expected;
  };
  const Case cases[] = {
      {42, {25}, {1.5f}, 1, 1.5f},             // a constant
      {42, {25, 30}, {51, 61}, 2, 85},         // 2x + 1, extrapolated
      {4, {1, 2, 3}, {1, 4, 9}, 3, 16},        // x^2, extrapolated
      {2.5f, {1, 2, 3}, {1, 4, 9}, 3, 6.25f},  // x^2, between the points
      {-1, {3, 1, 2}, {9, 1, 4}, 3, 1},        // x^2, points in any order
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ALGIP(c.x, c.xs, c.ys, c.n), c.expected) << c.n << " points at " << c.x;
  }
}

}  // namespace
