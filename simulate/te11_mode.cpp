#include "simulate/te11_mode.h"

#include "simulate/number_text.h"
#include "simulate/simulate.h"

namespace simulate {

// The cylindrical mode functions E_r = -J1(k rho)/(k^2 rho) cos a, E_a = J1'(k rho)/k sin a
// (and H = z x E) written in Cartesian components with J1/x + J1' = J0 and J1/x - J1' = J2,
// so that nothing divides by rho on the axis:
// E_x = -(J0 + J2 cos 2a)/(2k), E_y = -J2 sin 2a/(2k), H_x = -E_y, H_y = E_x.
ModeFunctions te11_mode_functions(double radius_mm) {
  const double kc = te11_root / radius_mm;
  const std::string k = number_text(kc);
  const std::string j0 = "j0(" + k + "*rho)";
  const std::string j2 = "jn(2," + k + "*rho)";
  const std::string scale = number_text(0.5 / kc);
  const std::string inside = "*(rho<" + number_text(radius_mm) + ")";
  const std::string along = "(" + j0 + "+" + j2 + "*cos(2*a))";
  const std::string across = "(" + j2 + "*sin(2*a))";
  return {"-" + scale + "*" + along + inside, "-" + scale + "*" + across + inside,
          scale + "*" + across + inside, "-" + scale + "*" + along + inside};
}

}  // namespace simulate
