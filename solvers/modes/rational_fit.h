// A rational function through samples of a complex function of one real variable, inside the
// library only: S11 across a band is such a function, smooth between the horn's resonances.
#pragma once

#include <complex>
#include <span>
#include <vector>

namespace modes::detail {

// The AAA algorithm (Nakatsukasa, Sete and Trefethen, "The AAA algorithm for rational
// approximation", SIAM J. Sci. Comput. 40 (2018) A1494): the barycentric form
//   r(x) = sum_j w_j f_j / (x - x_j) / sum_j w_j / (x - x_j)
// takes the sample worst approximated as its next support point, and its weights from the
// smallest singular vector of the Loewner matrix of the other samples, until every sample lies
// within `tolerance` of r or `most_terms` support points are taken. r passes through its support
// points exactly. `start`, support points among x, begins the fit where an earlier one on fewer
// samples ended: a few steps more in place of all of them.
class RationalFit {
 public:
  RationalFit(std::span<const double> x, std::span<const std::complex<double>> f, double tolerance,
              int most_terms, std::span<const double> start = {});
  std::complex<double> operator()(double x) const;
  int terms() const { return static_cast<int>(support_.size()); }
  const std::vector<double>& support() const { return support_; }

 private:
  std::vector<double> support_;
  std::vector<std::complex<double>> values_, weights_;
};

}  // namespace modes::detail
