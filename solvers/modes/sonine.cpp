#include "solvers/modes/sonine.h"

#include <cmath>

#include <boost/math/special_functions/bessel.hpp>

namespace modes::detail {

namespace {

// Orders past the run's top at which Miller's recurrence starts: J falls there by far more than
// double precision keeps below its value at the top.
int miller_margin(double top) { return 30 + static_cast<int>(std::ceil(std::sqrt(60.0 * top))); }

}  // namespace

void bessel_run(double nu, double y, Eigen::Ref<Eigen::VectorXd> out) {
  const Eigen::Index count = out.size();
  if (count == 0) return;
  if (y == 0.0) {
    for (Eigen::Index k = 0; k < count; ++k) out[k] = nu + k == 0.0 ? 1.0 : 0.0;
    return;
  }
  const double top = nu + static_cast<double>(count - 1);
  if (top < y) {
    out[0] = boost::math::cyl_bessel_j(nu, y);
    if (count > 1) out[1] = boost::math::cyl_bessel_j(nu + 1.0, y);
    for (Eigen::Index k = 2; k < count; ++k)
      out[k] = 2.0 * (nu + static_cast<double>(k - 1)) / y * out[k - 1] - out[k - 2];
    return;
  }
  // Downward from well above the top, rescaled as it grows; then one known value fixes the scale.
  const Eigen::Index start = count + miller_margin(top);
  double above = 0.0, here = 1e-300;
  for (Eigen::Index k = start; k > 0; --k) {
    const double below = 2.0 * (nu + static_cast<double>(k)) / y * here - above;  // nu + k - 1
    above = here;
    here = below;
    const Eigen::Index order = k - 1;
    if (order < count) out[order] = here;
    if (std::abs(here) > 1e250) {
      above *= 1e-250;
      here *= 1e-250;
      if (order < count) out.segment(order, count - order) *= 1e-250;
    }
  }
  // Of the two lowest orders the larger, away from a zero of either.
  const Eigen::Index at = std::abs(out[0]) >= std::abs(count > 1 ? out[1] : 0.0) ? 0 : 1;
  out *= boost::math::cyl_bessel_j(nu + static_cast<double>(at), y) / out[at];
}

void sonine_integrals(double alpha, double y, Eigen::Ref<Eigen::VectorXd> out) {
  const Eigen::Index count = out.size();
  if (count == 0) return;
  Eigen::VectorXd run(2 * count - 1);
  bessel_run(alpha + 2.0, y, run);
  // Gamma(n + alpha + 1) / n! 2^alpha, by its own recurrence in n.
  double factor = std::tgamma(alpha + 1.0) * std::pow(2.0, alpha);
  const double power = y == 0.0 ? 0.0 : std::pow(y, -alpha - 1.0);
  for (Eigen::Index n = 0; n < count; ++n) {
    if (n > 0) factor *= (static_cast<double>(n) + alpha) / static_cast<double>(n);
    // Near y = 0 only n = 0 survives, as y (1/2)^(alpha + 2) / Gamma(alpha + 3) times the factor.
    out[n] = y < 1e-12 ? (n == 0 ? factor * y * std::pow(0.5, alpha + 2.0) / std::tgamma(alpha + 3.0)
                                 : 0.0)
                       : factor * power * run[2 * n];
  }
}

}  // namespace modes::detail
