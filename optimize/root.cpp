#include "optimize/root.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace optimize {

namespace {

// An unbracketed secant step at most this many times the last one: a flat stretch would
// otherwise throw the next trial to a bound.
constexpr double most_step_growth = 4;

bool opposite(double a, double b) { return (a < 0) != (b < 0); }

}  // namespace

RootSample find_root(const RootFunction& f, RootSample start, const RootSearch& search) {
  const auto within = [&](double x) { return std::clamp(x, search.lower, search.upper); };
  RootSample best = start;
  std::vector<double> sampled{start.x};
  RootSample older = start;
  RootSample newer = start;
  bool bracketed = false;
  double x = within(start.x + search.first_step);
  if (x == start.x) x = within(start.x - search.first_step);
  for (int trial = 0; trial < search.most_trials && std::abs(best.f) > search.tolerance; ++trial) {
    const std::optional<RootSample> sample = f(x);
    if (!sample || std::find(sampled.begin(), sampled.end(), sample->x) != sampled.end()) break;
    sampled.push_back(sample->x);
    if (std::abs(sample->f) < std::abs(best.f)) best = *sample;
    // Illinois: the end kept a second time in a row counts for half, so that false position
    // does not creep up on the root from one side.
    if (bracketed) {
      if (opposite(sample->f, newer.f))
        older = newer;
      else
        older.f /= 2;
    } else {
      bracketed = opposite(sample->f, newer.f);
      older = newer;
    }
    newer = *sample;
    const double slope = (newer.f - older.f) / (newer.x - older.x);
    double next = newer.x - newer.f / slope;
    if (!std::isfinite(next)) break;
    if (!bracketed) {
      const double most = most_step_growth * std::abs(newer.x - older.x);
      next = std::clamp(next, newer.x - most, newer.x + most);
    }
    x = within(next);
  }
  return best;
}

}  // namespace optimize
