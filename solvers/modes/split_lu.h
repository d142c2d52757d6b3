// Complex linear solves on Eigen's real kernels, inside the library only.
#pragma once

#include <vector>

#include <Eigen/Dense>

namespace modes::detail {

// The LU factorization with partial pivoting of a square complex matrix, kept as its real and
// imaginary parts: every block operation is a handful of real products, which Eigen runs several
// times as fast as its complex LU and triangular solves on SSE2.
class SplitLu {
 public:
  explicit SplitLu(const Eigen::MatrixXcd& a);

  // A^-1 b.
  Eigen::MatrixXcd solve(const Eigen::MatrixXcd& b) const;

 private:
  Eigen::MatrixXd re_, im_;  // L below the diagonal (unit diagonal left out), U on and above
  std::vector<Eigen::Index> swaps_;  // row i was swapped with row swaps_[i], in order
};

}  // namespace modes::detail
