// Products of complex matrices, inside the library only.
#pragma once

#include <Eigen/Dense>

namespace modes::detail {

// a b from three real products (the 3M method): (ar + j ai)(br + j bi) with
// t1 = ar br, t2 = ai bi, t3 = (ar + ai)(br + bi) is t1 - t2 + j (t3 - t1 - t2). Eigen's
// real kernels run about three times as fast as its complex ones on SSE2.
inline Eigen::MatrixXcd product(const Eigen::MatrixXcd& a, const Eigen::MatrixXcd& b) {
  const Eigen::MatrixXd ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
  Eigen::MatrixXd t1(a.rows(), b.cols()), t2(a.rows(), b.cols()), t3(a.rows(), b.cols());
  t1.noalias() = ar * br;
  t2.noalias() = ai * bi;
  t3.noalias() = (ar + ai) * (br + bi);
  Eigen::MatrixXcd c(a.rows(), b.cols());
  c.real() = t1 - t2;
  c.imag() = t3 - t1 - t2;
  return c;
}

// a b where the product is known to be symmetric (a reciprocal network's reflection): the lower
// triangle of each of the three real products, half their work, mirrored.
inline Eigen::MatrixXcd symmetric_product(const Eigen::MatrixXcd& a, const Eigen::MatrixXcd& b) {
  const Eigen::MatrixXd ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
  const auto n = a.rows();
  Eigen::MatrixXd t1(n, n), t2(n, n), t3(n, n);
  t1.triangularView<Eigen::Lower>() = ar * br;
  t2.triangularView<Eigen::Lower>() = ai * bi;
  t3.triangularView<Eigen::Lower>() = (ar + ai) * (br + bi);
  Eigen::MatrixXcd c(n, n);
  c.real().triangularView<Eigen::Lower>() = t1 - t2;
  c.imag().triangularView<Eigen::Lower>() = t3 - t1 - t2;
  c.triangularView<Eigen::StrictlyUpper>() = c.transpose();
  return c;
}

// a b for a real a: two real products.
inline Eigen::MatrixXcd real_product(const Eigen::MatrixXd& a, const Eigen::MatrixXcd& b) {
  const Eigen::MatrixXd br = b.real(), bi = b.imag();
  Eigen::MatrixXcd c(a.rows(), b.cols());
  c.real().noalias() = a * br;
  c.imag().noalias() = a * bi;
  return c;
}

}  // namespace modes::detail
