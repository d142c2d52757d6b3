// Uniform lengths of guide: an open one between two planes, and a shorted one.
#include <complex>

#include "solvers/modes/modes.h"

namespace modes {

Gsm uniform(const Eigen::VectorXcd& kz, double length) {
  const auto n = kz.size();
  const std::complex<double> minus_j(0.0, -1.0);
  const Eigen::VectorXcd through = (minus_j * length * kz).array().exp();
  Gsm s;
  s.s11 = Eigen::MatrixXcd::Zero(n, n);
  s.s22 = Eigen::MatrixXcd::Zero(n, n);
  s.s12 = through.asDiagonal();
  s.s21 = through.asDiagonal();
  return s;
}

// Only the waves at port 2 travel the extra length: once through, twice reflected.
Gsm extended(const Gsm& s, const Eigen::VectorXcd& kz, double length) {
  const std::complex<double> minus_j(0.0, -1.0);
  const Eigen::VectorXcd through = (minus_j * length * kz).array().exp();
  return Gsm{s.s11, s.s12 * through.asDiagonal(), through.asDiagonal() * s.s21,
             through.asDiagonal() * s.s22 * through.asDiagonal()};
}

// The short makes E vanish: each mode returns with -1 after twice the depth.
Eigen::VectorXcd shorted(const Eigen::VectorXcd& kz, double depth) {
  const std::complex<double> minus_j(0.0, -1.0);
  return -(minus_j * 2.0 * depth * kz).array().exp();
}

}  // namespace modes
