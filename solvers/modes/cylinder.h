// Bessel functions of order 1 and the cylinder functions of the modes, in double precision;
// inside the library and the moment method's bessel_orders.h only.
#pragma once

namespace modes::cylinder {

// J0, J1, Y0 and Y1 at one argument, from x = 25 on by Hankel's expansion (one call where a
// cross product needs all four).
struct Orders {
  double j0 = 0.0, j1 = 0.0, y0 = 0.0, y1 = 0.0;
  // J1' and Y1' at the same x, from the recurrence Z1' = Z0 - Z1 / x.
  double j1_prime(double x) const { return j0 - j1 / x; }
  double y1_prime(double x) const { return y0 - y1 / x; }
};
Orders orders(double x);

double j0(double x);
double j1(double x);
double j2(double x);
double y1(double x);
double j1_prime(double x);  // 1/2 at x = 0
double y1_prime(double x);

// Second derivative of any cylinder function of order 1 from its value and slope.
double second_derivative(double value, double slope, double x);

struct Value {
  double z = 0.0;   // Z(x)
  double dz = 0.0;  // Z'(x)
};

// Z(x) = j_coef J1(x) + y_coef Y1(x) and its slope; Y1 is not evaluated when y_coef is 0.
// From x = 25 on by Hankel's expansion, to rounding of the values' scale sqrt(2 / pi x).
Value evaluate(double j_coef, double y_coef, double x);

}  // namespace modes::cylinder
