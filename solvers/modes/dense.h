// Complex products and linear solves of the face matrices, inside the library only. They run on
// the optimised BLAS and LAPACK (OpenBLAS), which picks the kernels for the processor it runs on
// (SSE2 to AVX-512) when it loads: one build, the vector units of every x86-64.
#pragma once

#include <vector>

#include <Eigen/Dense>

namespace modes::detail {

// a b, blocks of columns read in place.
Eigen::MatrixXcd product(const Eigen::Ref<const Eigen::MatrixXcd>& a,
                         const Eigen::Ref<const Eigen::MatrixXcd>& b);

// a b and a b^T for a real b: one real product, a's columns read as real ones of twice the rows
// (each entry's real and imaginary parts in turn), half the work of a complex product.
Eigen::MatrixXcd product_real(const Eigen::Ref<const Eigen::MatrixXcd>& a,
                              const Eigen::MatrixXd& b);
Eigen::MatrixXcd product_real_transposed(const Eigen::Ref<const Eigen::MatrixXcd>& a,
                                         const Eigen::MatrixXd& b);

// a b for a real a, as (b^T a^T)^T.
Eigen::MatrixXcd real_product(const Eigen::MatrixXd& a,
                              const Eigen::Ref<const Eigen::MatrixXcd>& b);

// a b for real a and b, on BLAS (dgemm).
Eigen::MatrixXd product_of_reals(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b);

// The lower triangle of a a^T (the upper left as it is): a symmetric rank update on BLAS (dsyrk).
Eigen::MatrixXd lower_gram(const Eigen::Ref<const Eigen::MatrixXd>& a);

// The LU factorization with partial pivoting of a square complex matrix.
class Lu {
 public:
  // `conditioned`: keep A's 1-norm for reciprocal_condition.
  explicit Lu(Eigen::MatrixXcd a, bool conditioned = false);

  // A^-1 b.
  Eigen::MatrixXcd solve(Eigen::MatrixXcd b) const;

  // A^-1 (LAPACK's zgetri): where it multiplies many columns, a product costs less than their
  // solve. Infinities for a singular A.
  Eigen::MatrixXcd inverse() const;

  // 1 / (|A| |A^-1|) in the 1-norm for an Lu made `conditioned`, given A^-1: 0 for a singular A.
  double reciprocal_condition(const Eigen::MatrixXcd& inverse) const;

 private:
  Eigen::MatrixXcd lu_;
  std::vector<int> pivots_;
  double norm_ = 0.0;  // A's 1-norm
  bool singular_ = false;
};

}  // namespace modes::detail
