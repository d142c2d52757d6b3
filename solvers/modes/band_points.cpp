/*
 * Picks, batch by batch, the points of a band worth a full solve, and gives the others S11 from a
 * rational fit. The flags in solved_ are the state its methods share: add sets them, and the gap
 * search, the fit and the checks read them. refine starts from points already solved and added. It
 * solves the batches of a level, adds each and refits, until the tests pass or no gap holds an
 * unsolved point.
 */
#include "solvers/modes/band_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace modes::detail {

std::vector<std::size_t> BandPoints::first_points() const {
  const std::size_t n = solved_.size();
  if (n == 0) return {};
  std::vector<std::size_t> points{0};
  if (n <= first_band_gaps + 1) {
    for (std::size_t i = 1; i < n; ++i) points.push_back(i);
    return points;
  }
  const std::size_t gaps = first_band_gaps;
  // Chebyshev-Lobatto points, denser towards the ends, where a fit of evenly spaced ones strays.
  const double half = 0.5 * static_cast<double>(n - 1);
  for (std::size_t k = 1; k <= gaps; ++k) {
    const double angle = std::numbers::pi * static_cast<double>(k) / static_cast<double>(gaps);
    // With n = 101, half is 50 and the indices run 0, 2, 7, 15, 25, 37, 50 and on in mirror image
    // to 100; the last angle is pi, which gives n - 1.
    const auto i = static_cast<std::size_t>(std::lround(half * (1.0 - std::cos(angle))));
    // In a short band two angles can round to one index: with n = 14, k = 1 gives 6.5 * 0.034 =
    // 0.22, which is 0 again. Skipping it keeps the list strictly rising.
    if (i > points.back()) points.push_back(i);
  }
  return points;
}

std::vector<std::size_t> BandPoints::midpoints() const {
  std::vector<std::size_t> points;
  for (const Gap& gap : gaps()) points.push_back(gap.midpoint);
  return points;
}

// Solved points 3 and 8 give midpoint 5 and width 5. Points outside the outermost solved ones
// belong to no gap, so both edges must be solved first for the levels to reach the whole band.
std::vector<BandPoints::Gap> BandPoints::gaps() const {
  std::vector<Gap> gaps;
  std::optional<std::size_t> left;
  for (std::size_t i = 0; i < solved_.size(); ++i) {
    if (!solved_[i]) continue;
    if (left && i - *left >= 2) gaps.push_back({*left + (i - *left) / 2, i - *left});
    left = i;
  }
  return gaps;
}

void BandPoints::add(const std::vector<std::size_t>& points) {
  for (const std::size_t i : points) solved_[i] = true;
}

std::vector<std::vector<std::size_t>> BandPoints::level_batches() const {
  const std::vector<Gap> level = gaps();
  const std::size_t n = level.size();
  if (n == 0) return {};
  // 30 gaps give 6, rounded up to batches of 8; 3 gaps give 4, cut back to 3.
  const std::size_t least = std::max(least_batch, n / 5);
  const std::size_t size =
      std::min(n, (least + batch_multiple - 1) / batch_multiple * batch_multiple);
  // Both ends first, then the widest gaps' midpoints, each width's dealt out across the band.
  std::vector<std::size_t> order{level.front().midpoint};
  if (n > 1) order.push_back(level.back().midpoint);
  std::vector<Gap> inner;
  if (n > 2) inner.assign(level.begin() + 1, level.end() - 1);
  // Stable, so that gaps of one width stay in band order, which the dealing below relies on to
  // spread them.
  std::stable_sort(inner.begin(), inner.end(),
                   [](const Gap& a, const Gap& b) { return a.width > b.width; });
  for (auto first = inner.begin(); first != inner.end();) {
    const auto last =
        std::find_if(first, inner.end(), [&](const Gap& g) { return g.width != first->width; });
    const auto count = static_cast<std::size_t>(last - first);
    // Ten gaps of one width with batches of 4 give a stride of 3, and so the order 0, 3, 6, 9,
    // then 1, 4, 7, then 2, 5, 8.
    const std::size_t stride = (count + size - 1) / size;
    for (std::size_t start = 0; start < stride; ++start)
      for (std::size_t k = start; k < count; k += stride) order.push_back(first[k].midpoint);
    first = last;
  }
  std::vector<std::vector<std::size_t>> batches;
  for (std::size_t k = 0; k < order.size(); k += size) {
    std::vector<std::size_t> batch(
        order.begin() + static_cast<std::ptrdiff_t>(k),
        order.begin() + static_cast<std::ptrdiff_t>(std::min(k + size, order.size())));
    std::sort(batch.begin(), batch.end());
    batches.push_back(std::move(batch));
  }
  return batches;
}

void BandPoints::refine(std::vector<std::complex<double>>& s11, double tolerance,
                        const Solve& solve) {
  const double check = check_share_of_tolerance * tolerance;
  std::optional<RationalFit> before = fit(s11, tolerance);
  for (std::vector<std::vector<std::size_t>> level; !(level = level_batches()).empty();)
    for (const std::vector<std::size_t>& next : level) {
      // The solve has to write S11 before the points are added, since the next fit reads S11
      // wherever the flag is set.
      solve(next);
      add(next);
      if (!before) continue;  // every point is solved
      // Each fit begins where the one before ended; the fit that fills the points left starts
      // afresh, since one begun from `before` agrees with it more readily.
      RationalFit after = *fit(s11, tolerance, &*before);
      // `before` has not seen this batch, so its error there is a true test. The fresh fit is made
      // only once both cheaper tests pass.
      if (predicted(*before, next, s11, check) && agree(*before, after, check)) {
        const RationalFit afresh = *fit(s11, tolerance);
        if (agree(*before, afresh, check)) {
          fill(afresh, s11);
          return;
        }
      }
      // The continued fit is carried on, even when a fresh one was made and disagreed.
      before = std::move(after);
    }
}

std::optional<RationalFit> BandPoints::fit(const std::vector<std::complex<double>>& s11,
                                           double tolerance, const RationalFit* earlier) const {
  if (!(tolerance > 0.0)) return std::nullopt;
  std::vector<double> x;
  std::vector<std::complex<double>> f;
  for (std::size_t i = 0; i < solved_.size(); ++i)
    if (solved_[i]) {
      x.push_back(abscissae_[i]);
      f.push_back(s11[i]);
    }
  // 13 points allow a support of 11; a single point would give 0, hence the floor of 1.
  const int most = std::max(1, static_cast<int>(x.size() * 9 / 10));
  return RationalFit(
      x, f, fit_share_of_tolerance * tolerance, most,
      earlier ? std::span<const double>(earlier->support()) : std::span<const double>());
}

bool BandPoints::predicted(const RationalFit& fit, const std::vector<std::size_t>& points,
                           const std::vector<std::complex<double>>& s11, double tolerance) const {
  // Written so that a NaN fails.
  return std::all_of(points.begin(), points.end(), [&](std::size_t i) {
    return std::abs(fit(abscissae_[i]) - s11[i]) <= tolerance;
  });
}

bool BandPoints::agree(const RationalFit& a, const RationalFit& b, double tolerance) const {
  // The negated comparison makes a NaN count as disagreement. With no point left unsolved the fits
  // agree.
  for (std::size_t i = 0; i < solved_.size(); ++i)
    if (!solved_[i] && !(std::abs(a(abscissae_[i]) - b(abscissae_[i])) <= tolerance)) return false;
  return true;
}

// The flags stay unset, so solved() still tells solved points from fitted ones.
void BandPoints::fill(const RationalFit& fit, std::vector<std::complex<double>>& s11) const {
  for (std::size_t i = 0; i < solved_.size(); ++i)
    if (!solved_[i]) s11[i] = fit(abscissae_[i]);
}

}  // namespace modes::detail
