/*
 * Solves a dense linear system by LU for the currents on the body, but only once the curve has
 * passed its check; a rejected curve returns its status with empty currents.
 */
#include "solvers/moment_method/body_curve.h"
#include "solvers/moment_method/impedance.h"

namespace moment_method {

Solution solve(const std::vector<CurvePoint>& curve, double k, const IncidentField& incident) {
  Solution solution;
  solution.status = check_curve(curve, k);
  if (solution.status != Status::ok) return solution;
  const std::vector<Segment> body = segments(curve);
  const Eigen::VectorXcd coefficients =
      impedance_matrix(body, k).partialPivLu().solve(excitation(body, incident));
  const Eigen::Index unknowns = coefficients.size() / 2;
  // The unknowns are stacked, the along half first.
  solution.currents = {curve, k, coefficients.head(unknowns), coefficients.tail(unknowns)};
  return solution;
}

}  // namespace moment_method
