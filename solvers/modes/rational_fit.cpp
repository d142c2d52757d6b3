/*
 * Fits a barycentric rational function to samples by greedy choice of support points, then
 * evaluates it. The constructor moves samples into the support with take, and weigh then
 * recomputes all weights and the approximation r at the remaining samples. The next choice
 * compares f with r, so weigh has to run before it.
 */
#include "solvers/modes/rational_fit.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

namespace modes::detail {

RationalFit::RationalFit(std::span<const double> x, std::span<const std::complex<double>> f,
                         double tolerance, int most_terms, std::span<const double> start) {
  const auto n = static_cast<Eigen::Index>(x.size());
  const Eigen::Index most = std::min<Eigen::Index>(most_terms, n);
  std::vector<bool> taken(x.size(), false);
  // The approximation at every sample; the mean before any support point.
  std::complex<double> mean = 0.0;
  for (const std::complex<double>& v : f) mean += v;
  std::vector<std::complex<double>> r(x.size(), n > 0 ? mean / static_cast<double>(n) : mean);
  const auto take = [&](Eigen::Index i) {
    taken[i] = true;
    support_.push_back(x[i]);
    values_.push_back(f[i]);
  };
  // The weights from the Loewner matrix (f_i - f_j) / (x_i - x_j) over the samples i not taken,
  // and the approximation there.
  const auto weigh = [&] {
    std::vector<Eigen::Index> rest;
    for (Eigen::Index i = 0; i < n; ++i)
      if (!taken[i]) rest.push_back(i);
    const auto m = static_cast<Eigen::Index>(support_.size());
    const auto rows = static_cast<Eigen::Index>(rest.size());
    // With every sample in the support no row is left, and unit weights still interpolate them
    // all.
    if (rows == 0) {
      weights_.assign(support_.size(), 1.0);
      return;
    }
    Eigen::MatrixXcd cauchy(rows, m), loewner(rows, m);
    for (Eigen::Index a = 0; a < rows; ++a)
      for (Eigen::Index j = 0; j < m; ++j) {
        cauchy(a, j) = 1.0 / (x[rest[a]] - support_[j]);
        loewner(a, j) = (f[rest[a]] - values_[j]) * cauchy(a, j);
      }
    const Eigen::BDCSVD<Eigen::MatrixXcd> svd(loewner, Eigen::ComputeFullV);
    // Singular values fall, so the last column of V minimises the Loewner product, which is f
    // times denominator minus numerator at each remaining sample.
    const Eigen::VectorXcd w = svd.matrixV().col(svd.matrixV().cols() - 1);
    weights_.assign(w.data(), w.data() + w.size());
    const Eigen::VectorXcd numerator =
        cauchy *
        (w.array() * Eigen::Map<const Eigen::VectorXcd>(values_.data(), m).array()).matrix();
    const Eigen::VectorXcd denominator = cauchy * w;
    for (Eigen::Index a = 0; a < rows; ++a) r[rest[a]] = numerator[a] / denominator[a];
  };
  // Matched by exact equality; values not among x, repeats and those beyond the limit are skipped.
  for (const double s : start)
    if (const auto i = std::find(x.begin(), x.end(), s) - x.begin();
        i < n && !taken[i] && terms() < most)
      take(i);
  if (terms() > 0) weigh();
  while (terms() < most) {
    Eigen::Index worst = -1;
    double error = -1.0;
    for (Eigen::Index i = 0; i < n; ++i)
      if (!taken[i] && std::abs(f[i] - r[i]) > error) {
        error = std::abs(f[i] - r[i]);
        worst = i;
      }
    // Samples all equal to 2 have mean 2 and error 0, yet one point is still taken, since an empty
    // support evaluates to 0.
    if (worst < 0 || (error <= tolerance && terms() > 0)) break;
    take(worst);
    weigh();
  }
}

std::complex<double> RationalFit::operator()(double x) const {
  if (support_.empty()) return 0.0;
  std::complex<double> numerator = 0.0, denominator = 0.0;
  for (std::size_t j = 0; j < support_.size(); ++j) {
    // Here the term would divide by zero; the stored value is the limit.
    if (x == support_[j]) return values_[j];
    const std::complex<double> c = weights_[j] / (x - support_[j]);
    numerator += c * values_[j];
    denominator += c;
  }
  return numerator / denominator;
}

}  // namespace modes::detail
