// The split complex LU against Eigen's complex LU and against its own residual.
#include <complex>

#include <gtest/gtest.h>

#include "solvers/modes/split_lu.h"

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

class SplitLuSolve : public ::testing::TestWithParam<int> {};

// A x = b to rounding, and x equal to Eigen's partial-pivoting LU (an independent engine) for
// sizes that reach every branch of the recursion: one row, odd halves, and blocks of many.
TEST_P(SplitLuSolve, SolvesAsEigenDoes) {
  const int n = GetParam();
  std::srand(7);
  for (const SolveCase& c : {SolveCase{"random", Eigen::MatrixXcd::Random(n, n), n / 2 + 1},
                             SolveCase{"pivoting", reversed_identity_plus(n), 3}}) {
    SCOPED_TRACE(c.name);
    const Eigen::MatrixXcd b = Eigen::MatrixXcd::Random(n, c.rhs_columns);
    const Eigen::MatrixXcd x = modes::detail::SplitLu(c.a).solve(b);
    const Eigen::MatrixXcd reference = c.a.partialPivLu().solve(b);
    EXPECT_LT((c.a * x - b).norm() / b.norm(), 1e-12);
    EXPECT_LT((x - reference).norm() / reference.norm(), 1e-11);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplitLuSolve, ::testing::Values(1, 2, 3, 7, 16, 49, 120));

}  // namespace
