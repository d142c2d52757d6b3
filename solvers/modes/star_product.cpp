// Joining two networks port to port, and reading one from its other end.
#include "solvers/modes/modes.h"

namespace modes {

// The multiple reflections between a's port 2 and b's port 1 summed in closed form;
// every block stays bounded when evanescent modes are included.
Gsm star(const Gsm& a, const Gsm& b) {
  const auto n = a.s22.rows();
  const Eigen::MatrixXcd identity = Eigen::MatrixXcd::Identity(n, n);
  const Eigen::PartialPivLU<Eigen::MatrixXcd> toward_a(identity - b.s11 * a.s22);
  const Eigen::PartialPivLU<Eigen::MatrixXcd> toward_b(identity - a.s22 * b.s11);
  Gsm s;
  s.s11 = a.s11 + a.s12 * toward_a.solve(b.s11 * a.s21);
  s.s12 = a.s12 * toward_a.solve(b.s12);
  s.s21 = b.s21 * toward_b.solve(a.s21);
  s.s22 = b.s22 + b.s21 * toward_b.solve(a.s22 * b.s12);
  return s;
}

Gsm reversed(const Gsm& s) { return Gsm{s.s22, s.s21, s.s12, s.s11}; }

}  // namespace modes
