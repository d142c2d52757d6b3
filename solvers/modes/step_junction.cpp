// A small aperture opening into a larger guide whose face is otherwise metal.
#include <complex>

#include "solvers/modes/modes.h"

namespace modes {

// E is matched on the larger guide's modes over its whole face (zero on the metal),
// H on the aperture's modes over the aperture. With R(n, m) = X(m, n)
// sqrt(z_small_m / z_large_n), both read b2 + a2 = R (a1 + b1), a1 - b1 = R^T (b2 - a2),
// so with F = (I + R^T R)^-1:
//   S11 = 2F - I, S12 = 2F R^T, S21 = 2R F, S22 = 2R F R^T - I.
Gsm step(const Eigen::MatrixXd& x, const Eigen::VectorXcd& z_small,
         const Eigen::VectorXcd& z_large) {
  const Eigen::VectorXcd root_small = z_small.cwiseSqrt();
  const Eigen::VectorXcd root_large_inverse = z_large.cwiseSqrt().cwiseInverse();
  const Eigen::MatrixXcd r = root_large_inverse.asDiagonal() *
                             x.transpose().cast<std::complex<double>>() * root_small.asDiagonal();
  const auto n_small = x.rows(), n_large = x.cols();
  const Eigen::MatrixXcd rt = r.transpose();
  const Eigen::MatrixXcd f =
      (Eigen::MatrixXcd::Identity(n_small, n_small) + rt * r).partialPivLu().inverse();
  Gsm s;
  s.s11 = 2.0 * f - Eigen::MatrixXcd::Identity(n_small, n_small);
  s.s12 = 2.0 * f * rt;
  s.s21 = 2.0 * r * f;
  s.s22 = s.s21 * rt - Eigen::MatrixXcd::Identity(n_large, n_large);
  return s;
}

}  // namespace modes
