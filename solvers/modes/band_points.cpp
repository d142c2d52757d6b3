#include "solvers/modes/band_points.h"

#include <algorithm>
#include <cmath>

namespace modes::detail {

std::vector<std::size_t> BandPoints::first_points() const {
  const std::size_t n = solved_.size();
  if (n == 0) return {};
  const std::size_t gaps = std::min(first_band_gaps, n - 1);
  std::vector<std::size_t> points{0};
  for (std::size_t k = 1; k <= gaps; ++k)
    points.push_back(static_cast<std::size_t>(
        std::lround(static_cast<double>(k * (n - 1)) / static_cast<double>(gaps))));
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
  const std::size_t wanted = std::max(least_probes, level.size() / 5);
  Split split;
  for (std::size_t k = 0; k < level.size(); ++k)
    // The k-th point is a probe where the running count of probes steps up.
    ((k + 1) * wanted / level.size() > k * wanted / level.size() ? split.probes : split.rest)
        .push_back(level[k]);
  return split;
}

std::optional<RationalFit> BandPoints::fit(const std::vector<std::complex<double>>& s11,
                                           double tolerance) const {
  if (!(tolerance > 0.0)) return std::nullopt;
  std::vector<double> x;
  std::vector<std::complex<double>> f;
  for (std::size_t i = 0; i < solved_.size(); ++i)
    if (solved_[i]) {
      x.push_back(static_cast<double>(i));
      f.push_back(s11[i]);
    }
  const int most = std::max(1, static_cast<int>(x.size() * 9 / 10));
  return RationalFit(x, f, fit_share_of_tolerance * tolerance, most);
}

bool BandPoints::predicted(const RationalFit& fit, const std::vector<std::size_t>& points,
                           const std::vector<std::complex<double>>& s11, double tolerance) {
  // Negated, so that a NaN fails.
  return std::all_of(points.begin(), points.end(), [&](std::size_t i) {
    return std::abs(fit(static_cast<double>(i)) - s11[i]) <= tolerance;
  });
}

bool BandPoints::agree(const RationalFit& a, const RationalFit& b, double tolerance) const {
  for (std::size_t i = 0; i < solved_.size(); ++i) {
    const auto x = static_cast<double>(i);
    if (!solved_[i] && !(std::abs(a(x) - b(x)) <= tolerance)) return false;
  }
  return true;
}

void BandPoints::fill(const RationalFit& fit, double band_min, double band_max,
                      std::vector<double>& frequencies,
                      std::vector<std::complex<double>>& s11) const {
  const auto last = static_cast<double>(solved_.size() - 1);
  for (std::size_t i = 0; i < solved_.size(); ++i) {
    if (solved_[i]) continue;
    const auto x = static_cast<double>(i);
    frequencies[i] = band_min + (band_max - band_min) * x / last;
    s11[i] = fit(x);
  }
}

}  // namespace modes::detail
