#pragma once

#include <string>

namespace fullwave {

// TE11 mode functions of a circular guide, E along x on the axis, in the engine's expression
// syntax over its cylindrical coordinates rho (drawing units, mm) and a (angle).
struct ModeFunctions {
  std::string e_x, e_y, h_x, h_y;
};

ModeFunctions te11_mode_functions(double radius_mm);
// The same in cylindrical components: e_x holds E_r, e_y E_a, h_x H_r, h_y H_a.
ModeFunctions te11_cylindrical_mode_functions(double radius_mm);

// The same electric mode vector, scaled to -1/2 along x on the axis, at (x, y); zero outside.
struct TransverseVector {
  double x = 0;
  double y = 0;
};
TransverseVector te11_electric(double radius, double x, double y);

// Integral of the squared electric mode vector over the guide's cross-section, radius squared.
double te11_norm(double radius);

}  // namespace fullwave
