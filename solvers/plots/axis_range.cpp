#include "solvers/plots/axis_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plots {

namespace {

// The fraction of the span added above and below automatic y ranges, so that extremes stay clear
// of the frame.
constexpr double y_padding = 0.05;

}  // namespace

Range axis_range(const Axis& axis, const std::vector<Curve>& curves, Direction direction) {
  if (axis.range) return *axis.range;
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const Curve& curve : curves)
    for (const double value : direction == Direction::x ? curve.x : curve.y)
      if (std::isfinite(value)) {
        low = std::min(low, value);
        high = std::max(high, value);
      }
  if (low > high) return {0, 1};
  if (low == high) return {low - 1, high + 1};
  const double pad = direction == Direction::y ? y_padding * (high - low) : 0;
  return {low - pad, high + pad};
}

}  // namespace plots
