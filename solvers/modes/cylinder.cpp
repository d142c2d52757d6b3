#include "solvers/modes/cylinder.h"

#include <boost/math/special_functions/bessel.hpp>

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
  Value v{j_coef * j1(x), j_coef * j1_prime(x)};
  if (y_coef != 0.0) {
    v.z += y_coef * y1(x);
    v.dz += y_coef * y1_prime(x);
  }
  return v;
}

}  // namespace modes::cylinder
