#include "solvers/modes/cylinder.h"

#include <boost/math/special_functions/bessel.hpp>

#include "solvers/modes/sonine.h"

namespace modes::cylinder {

namespace {

// Double precision throughout: Boost would otherwise work in long double, several
// times slower, for digits the mode matching cannot use.
using in_double = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

}  // namespace

// Integer orders take Boost's rational approximations of J0, J1, Y0, Y1.
double j0(double x) { return boost::math::cyl_bessel_j(0, x, in_double()); }
double j1(double x) { return boost::math::cyl_bessel_j(1, x, in_double()); }
double j2(double x) { return boost::math::cyl_bessel_j(2, x, in_double()); }
double y1(double x) { return boost::math::cyl_neumann(1, x, in_double()); }

double j1_prime(double x) {
  return x == 0.0 ? 0.5 : boost::math::cyl_bessel_j(0, x, in_double()) - j1(x) / x;
}

double y1_prime(double x) { return boost::math::cyl_neumann(0, x, in_double()) - y1(x) / x; }

// From Bessel's equation x^2 Z'' + x Z' + (x^2 - 1) Z = 0.
double second_derivative(double value, double slope, double x) {
  return -slope / x - (1.0 - 1.0 / (x * x)) * value;
}

Value evaluate(double j_coef, double y_coef, double x) {
  if (x >= detail::hankel_from) {
    // Hankel's expansion: several times faster than Boost's, which takes the phase in long
    // double for relative accuracy at the zeros, more than the modes' integrals ask.
    const detail::BesselPair order0 = detail::hankel_asymptotic(0.0, x),
                             order1 = detail::hankel_asymptotic(1.0, x);
    return {j_coef * order1.j + y_coef * order1.y,
            j_coef * (order0.j - order1.j / x) + y_coef * (order0.y - order1.y / x)};
  }
  Value v{j_coef * j1(x), j_coef * j1_prime(x)};
  if (y_coef != 0.0) {
    v.z += y_coef * y1(x);
    v.dz += y_coef * y1_prime(x);
  }
  return v;
}

}  // namespace modes::cylinder
