// The BLAS and LAPACK kernels against Eigen's own products and LU (an independent engine) and
// against the solve's residual.
#include <complex>

#include <gtest/gtest.h>

#include "solvers/modes/dense.h"

namespace {

struct SolveCase {
  const char* name;
  Eigen::MatrixXcd a;
  int rhs_columns;
};

// A matrix whose leading entries are 0, so that every step must pivot.
Eigen::MatrixXcd reversed_identity_plus(int n) {
  Eigen::MatrixXcd a = Eigen::MatrixXcd::Zero(n, n);
  for (int i = 0; i < n; ++i) a(i, n - 1 - i) = std::complex<double>(1.0 + i, 0.5 * i);
  a.bottomRows(n / 2) += 0.1 * Eigen::MatrixXcd::Random(n / 2, n);
  return a;
}

class DenseKernels : public ::testing::TestWithParam<int> {};

TEST_P(DenseKernels, SolveAsEigenDoes) {
  const int n = GetParam();
  std::srand(7);
  for (const SolveCase& c : {SolveCase{"random", Eigen::MatrixXcd::Random(n, n), n / 2 + 1},
                             SolveCase{"pivoting", reversed_identity_plus(n), 3}}) {
    SCOPED_TRACE(c.name);
    const Eigen::MatrixXcd b = Eigen::MatrixXcd::Random(n, c.rhs_columns);
    const Eigen::MatrixXcd x = modes::detail::Lu(c.a).solve(b);
    const Eigen::MatrixXcd reference = c.a.partialPivLu().solve(b);
    EXPECT_LT((c.a * x - b).norm() / b.norm(), 1e-12);
    EXPECT_LT((x - reference).norm() / reference.norm(), 1e-11);
    const Eigen::MatrixXcd inverse = modes::detail::Lu(c.a).inverse();
    const Eigen::MatrixXcd eigen_inverse = c.a.partialPivLu().inverse();
    EXPECT_LT((inverse - eigen_inverse).norm() / eigen_inverse.norm(), 1e-11);
  }
}

// Rectangular shapes, as the faces' couplings are: more rows than columns and the other way.
TEST_P(DenseKernels, MultiplyAsEigenDoes) {
  const int n = GetParam();
  std::srand(11);
  const Eigen::MatrixXcd a = Eigen::MatrixXcd::Random(n + 2, n);
  const Eigen::MatrixXcd b = Eigen::MatrixXcd::Random(n, 2 * n + 1);
  const Eigen::MatrixXd x = Eigen::MatrixXd::Random(n + 3, n);
  const Eigen::MatrixXcd reference = a * b;
  EXPECT_LT((modes::detail::product(a, b) - reference).norm() / reference.norm(), 1e-14);
  const Eigen::MatrixXcd real_reference = x.cast<std::complex<double>>() * b;
  EXPECT_LT((modes::detail::real_product(x, b) - real_reference).norm() / real_reference.norm(),
            1e-14);
  // A real right side, as it is and transposed, and both sides real; a column block read in place.
  const Eigen::MatrixXd y = Eigen::MatrixXd::Random(n, n + 1),
                        z = Eigen::MatrixXd::Random(n + 1, n);
  const auto block = b.middleCols(1, n);
  const Eigen::MatrixXcd by_y = block * y.cast<std::complex<double>>();
  const Eigen::MatrixXcd by_z = block * z.transpose().cast<std::complex<double>>();
  EXPECT_LT((modes::detail::product_real(block, y) - by_y).norm() / by_y.norm(), 1e-14);
  EXPECT_LT((modes::detail::product_real_transposed(block, z) - by_z).norm() / by_z.norm(), 1e-14);
  const Eigen::MatrixXd reals = x * y;
  EXPECT_LT((modes::detail::product_of_reals(x, y) - reals).norm() / reals.norm(), 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DenseKernels, ::testing::Values(1, 2, 3, 7, 16, 49, 120));

TEST(DenseKernels, EmptyInnerDimensionGivesZeros) {
  const Eigen::MatrixXcd a(3, 0), b(0, 4);
  EXPECT_EQ(modes::detail::product(a, b), Eigen::MatrixXcd::Zero(3, 4));
  EXPECT_EQ(modes::detail::real_product(Eigen::MatrixXd(2, 0), b), Eigen::MatrixXcd::Zero(2, 4));
  EXPECT_EQ(modes::detail::product_real(a, Eigen::MatrixXd(0, 4)), Eigen::MatrixXcd::Zero(3, 4));
  EXPECT_EQ(modes::detail::product_of_reals(Eigen::MatrixXd(3, 0), Eigen::MatrixXd(0, 4)),
            Eigen::MatrixXd::Zero(3, 4));
}

// The 1-norm condition from the inverse against diagonal matrices', |A| |A^-1| in closed form, and
// against a general matrix's from Eigen's own inverse.
TEST(DenseKernels, ReciprocalConditionOfDiagonalMatrices) {
  struct Case {
    const char* name;
    Eigen::VectorXcd diagonal;
    double expected;
  };
  Eigen::VectorXcd graded(3), singular(3);
  graded << 2.0, std::complex<double>(0.0, -1e-3), 0.5;
  singular << 1.0, 0.0, 1.0;
  for (const Case& c : {Case{"identity", Eigen::VectorXcd::Ones(4), 1.0},
                        Case{"graded", graded, 1e-3 / 2.0}, Case{"singular", singular, 0.0}}) {
    SCOPED_TRACE(c.name);
    const modes::detail::Lu lu(c.diagonal.asDiagonal().toDenseMatrix(), true);
    EXPECT_NEAR(lu.reciprocal_condition(lu.inverse()), c.expected, 1e-12 * c.expected);
  }
  std::srand(3);
  const Eigen::MatrixXcd a = Eigen::MatrixXcd::Random(9, 9);
  const double expected = 1.0 / (a.cwiseAbs().colwise().sum().maxCoeff() *
                                 a.inverse().cwiseAbs().colwise().sum().maxCoeff());
  const modes::detail::Lu lu(a, true);
  EXPECT_NEAR(lu.reciprocal_condition(lu.inverse()), expected, 1e-10 * expected);
}

}  // namespace
