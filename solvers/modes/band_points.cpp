#include "solvers/modes/band_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    const auto i = static_cast<std::size_t>(std::lround(half * (1.0 - std::cos(angle))));
    if (i > points.back()) points.push_back(i);
  }
  return points;
}

std::vector<std::size_t> BandPoints::midpoints() const {
  std::vector<std::size_t> points;
  std::optional<std::size_t> left;
  for (std::size_t i = 0; i < solved_.size(); ++i) {
    if (!solved_[i]) continue;
    if (left && i - *left >= 2) points.push_back(*left + (i - *left) / 2);
    left = i;
  }
  return points;
}

void BandPoints::add(const std::vector<std::size_t>& points) {
  for (const std::size_t i : points) solved_[i] = true;
}

BandPoints::Split BandPoints::probes_of(const std::vector<std::size_t>& level) {
  const std::size_t n = level.size();
  const std::size_t wanted = std::max(least_probes, n / 5);
  Split split;
  for (std::size_t k = 0; k < n; ++k) {
    // Both ends, where a fit of evenly spaced points strays first, and points spread between
    // them: the k-th where the running count of probes steps up.
    const bool probe = k == 0 || k + 1 == n || (k + 1) * wanted / n > k * wanted / n;
    (probe ? split.probes : split.rest).push_back(level[k]);
  }
  return split;
}

std::optional<RationalFit> BandPoints::fit(const std::vector<std::complex<double>>& s11,
                                           double tolerance) const {
  if (!(tolerance > 0.0)) return std::nullopt;
  std::vector<double> x;
  std::vector<std::complex<double>> f;
  for (std::size_t i = 0; i < solved_.size(); ++i)
    if (solved_[i]) {
      x.push_back(abscissae_[i]);
      f.push_back(s11[i]);
    }
  const int most = std::max(1, static_cast<int>(x.size() * 9 / 10));
  return RationalFit(x, f, fit_share_of_tolerance * tolerance, most);
}

bool BandPoints::predicted(const RationalFit& fit, const std::vector<std::size_t>& points,
                           const std::vector<std::complex<double>>& s11, double tolerance) const {
  // Written so that a NaN fails.
  return std::all_of(points.begin(), points.end(), [&](std::size_t i) {
    return std::abs(fit(abscissae_[i]) - s11[i]) <= tolerance;
  });
}

bool BandPoints::agree(const RationalFit& a, const RationalFit& b, double tolerance) const {
  for (std::size_t i = 0; i < solved_.size(); ++i)
    if (!solved_[i] && !(std::abs(a(abscissae_[i]) - b(abscissae_[i])) <= tolerance)) return false;
  return true;
}

void BandPoints::fill(const RationalFit& fit, std::vector<std::complex<double>>& s11) const {
  for (std::size_t i = 0; i < solved_.size(); ++i)
    if (!solved_[i]) s11[i] = fit(abscissae_[i]);
}

}  // namespace modes::detail
