#include "solvers/fullwave/te11_mode.h"

#include <cmath>
#include <numbers>

#include "common/number_text/number_text.h"
#include "common/physics/constants.h"

namespace fullwave {

namespace {

// The pieces both forms share, in the engine's expression syntax: J0 and J2 of kc rho, 1/(2kc),
// and the guide's inside (written as a > so that the model's XML attribute needs no escape).
struct Terms {
  std::string j0, j2, scale, inside;
};

Terms terms(double radius_mm) {
  const double kc = physics::te11_root / radius_mm;
  const std::string k = number_text::round_trip(kc);
  return {"j0(" + k + "*rho)", "jn(2," + k + "*rho)", number_text::round_trip(0.5 / kc),
          "*(" + number_text::round_trip(radius_mm) + ">rho)"};
}

}  // namespace

// The cylindrical mode functions E_r = -J1(k rho)/(k^2 rho) cos a, E_a = J1'(k rho)/k sin a
// (and H = z x E) written in Cartesian components with J1/x + J1' = J0 and J1/x - J1' = J2,
// so that nothing divides by rho on the axis:
// E_x = -(J0 + J2 cos 2a)/(2k), E_y = -J2 sin 2a/(2k), H_x = -E_y, H_y = E_x.
ModeFunctions te11_mode_functions(double radius_mm) {
  const Terms t = terms(radius_mm);
  const std::string along = "(" + t.j0 + "+" + t.j2 + "*cos(2*a))";
  const std::string across = "(" + t.j2 + "*sin(2*a))";
  return {"-" + t.scale + "*" + along + t.inside, "-" + t.scale + "*" + across + t.inside,
          t.scale + "*" + across + t.inside, "-" + t.scale + "*" + along + t.inside};
}

// E_r = -(J0 + J2) cos a/(2k), E_a = (J0 - J2) sin a/(2k), H_r = -E_a, H_a = E_r.
ModeFunctions te11_cylindrical_mode_functions(double radius_mm) {
  const Terms t = terms(radius_mm);
  const std::string radial = "-" + t.scale + "*(" + t.j0 + "+" + t.j2 + ")*cos(a)" + t.inside;
  const std::string around = t.scale + "*(" + t.j0 + "-" + t.j2 + ")*sin(a)" + t.inside;
  return {radial, around, "-" + around, radial};
}

TransverseVector te11_electric(double radius, double x, double y) {
  const double rho = std::hypot(x, y);
  if (rho >= radius) return {};
  const double u = physics::te11_root * rho / radius;
  const double j0 = std::cyl_bessel_j(0.0, u);
  const double j2 = std::cyl_bessel_j(2.0, u);
  // cos 2a and sin 2a without the angle, which is undefined on the axis.
  const double cos2 = rho > 0 ? (x * x - y * y) / (rho * rho) : 1.0;
  const double sin2 = rho > 0 ? 2 * x * y / (rho * rho) : 0.0;
  return {-0.5 * (j0 + j2 * cos2), -0.5 * j2 * sin2};
}

// (pi/2) a^2 (1 - 1/x^2) J1(x)^2 at the root x of J1', from Lommel's integral of J1'^2 + (J1/u)^2.
double te11_norm(double radius) {
  const double x = physics::te11_root;
  return 0.5 * std::numbers::pi * radius * radius * (1 - 1 / (x * x)) *
         std::pow(std::cyl_bessel_j(1.0, x), 2);
}

}  // namespace fullwave
