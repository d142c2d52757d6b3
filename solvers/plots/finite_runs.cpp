/*
 * Scans a curve once from left to right and collects its drawable stretches as half-open index
 * ranges.
 */
#include "solvers/plots/finite_runs.h"

#include <algorithm>
#include <cmath>

namespace plots {

std::vector<Run> finite_runs(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t count = std::min(x.size(), y.size());
  const auto finite = [&](std::size_t i) { return std::isfinite(x[i]) && std::isfinite(y[i]); };
  std::vector<Run> runs;
  std::size_t i = 0;
  while (i < count) {
    while (i < count && !finite(i)) ++i;
    const std::size_t begin = i;
    while (i < count && finite(i)) ++i;
    // With four points of which only the third is not finite, {0, 2} is kept.
    if (i - begin >= 2) runs.push_back({begin, i});
  }
  return runs;
}

}  // namespace plots
