// Closing some of a network's port-1 modes with their own reflections.
#include "solvers/modes/modes.h"

namespace modes {

// With a_c = G b_c on the closed modes c, b_c = S_cp a_p + S_cc a_c + S_cq a_q gives
// a_c = (I - G S_cc)^-1 G (S_cp a_p + S_cq a_q), which folds into the open blocks.
Gsm terminate(const Gsm& s, std::size_t first, const Eigen::VectorXcd& load) {
  const auto open = static_cast<Eigen::Index>(first);
  const auto closed = s.s11.rows() - open;
  const Eigen::MatrixXcd s_cc = s.s11.bottomRightCorner(closed, closed);
  const Eigen::MatrixXcd s_pc = s.s11.topRightCorner(open, closed);
  const Eigen::MatrixXcd s_cp = s.s11.bottomLeftCorner(closed, open);
  const Eigen::MatrixXcd s_c2 = s.s12.bottomRows(closed);
  const Eigen::MatrixXcd s_2c = s.s21.rightCols(closed);
  const Eigen::MatrixXcd back =
      (Eigen::MatrixXcd::Identity(closed, closed) - load.asDiagonal() * s_cc)
          .partialPivLu()
          .solve(Eigen::MatrixXcd(load.asDiagonal()));
  Gsm t;
  t.s11 = s.s11.topLeftCorner(open, open) + s_pc * back * s_cp;
  t.s12 = s.s12.topRows(open) + s_pc * back * s_c2;
  t.s21 = s.s21.leftCols(open) + s_2c * back * s_cp;
  t.s22 = s.s22 + s_2c * back * s_c2;
  return t;
}

}  // namespace modes
