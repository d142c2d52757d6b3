#include "solvers/modes/cylinder.h"

#include <boost/math/special_functions/bessel.hpp>

#include "solvers/modes/sonine.h"

namespace modes::cylinder {

namespace {

// Double precision throughout: Boost would otherwise work in long double, several
// times slower, for digits the mode matching cannot use.
using in_double = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

}  // namespace

Orders orders(double x) {
  if (x >= detail::hankel_from) {
    // Hankel's expansion: several times faster than Boost's, which takes the phase in long
    // double for relative accuracy at the zeros, more than the modes' integrals ask.
    const auto [order0, order1] = detail::hankel_orders_0_1(x);
    return {order0.j, order1.j, order0.y, order1.y};
  }
  // Boost's rational approximations of J0, J1, Y0, Y1.
  return {boost::math::cyl_bessel_j(0, x, in_double()),
          boost::math::cyl_bessel_j(1, x, in_double()), boost::math::cyl_neumann(0, x, in_double()),
          boost::math::cyl_neumann(1, x, in_double())};
}

double j0(double x) {
  return x >= detail::hankel_from ? orders(x).j0 : boost::math::cyl_bessel_j(0, x, in_double());
}
double j1(double x) {
  return x >= detail::hankel_from ? orders(x).j1 : boost::math::cyl_bessel_j(1, x, in_double());
}
double j2(double x) {
  if (x < detail::hankel_from) return boost::math::cyl_bessel_j(2, x, in_double());
  const Orders o = orders(x);
  return 2.0 * o.j1 / x - o.j0;
}
double y1(double x) { return orders(x).y1; }

double j1_prime(double x) { return x == 0.0 ? 0.5 : j0(x) - j1(x) / x; }

double y1_prime(double x) { return orders(x).y1_prime(x); }

// From Bessel's equation x^2 Z'' + x Z' + (x^2 - 1) Z = 0.
double second_derivative(double value, double slope, double x) {
  return -slope / x - (1.0 - 1.0 / (x * x)) * value;
}

Value evaluate(double j_coef, double y_coef, double x) {
  if (x >= detail::hankel_from || y_coef != 0.0) {
    const Orders o = orders(x);
    return {j_coef * o.j1 + y_coef * o.y1, j_coef * o.j1_prime(x) + y_coef * o.y1_prime(x)};
  }
  return {j_coef * j1(x), j_coef * j1_prime(x)};
}

}  // namespace modes::cylinder
