// J0, J1 and J2 of one argument, for the angle integrals of order-1 fields over a ring:
//   Int cos^2(phi) exp(j a cos(phi)) dphi = pi (J0 - J2),  the sine's square pi (J0 + J2).
#pragma once

#include "solvers/modes/cylinder.h"

namespace moment_method {

struct BesselOrders {
  double j0 = 0.0, j1 = 0.0, j2 = 0.0;
};

// J2 by the recurrence from J0 and J1, its series' first term near 0.
inline BesselOrders bessel_orders(double a) {
  const double j0 = modes::cylinder::j0(a), j1 = modes::cylinder::j1(a);
  return {j0, j1, a > 1e-8 ? 2.0 * j1 / a - j0 : 0.125 * a * a};
}

}  // namespace moment_method
