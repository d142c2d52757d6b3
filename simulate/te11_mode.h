#pragma once

#include <string>

namespace simulate {

// TE11 mode functions of a circular guide, E along x on the axis, in the engine's expression
// syntax over its cylindrical coordinates rho (drawing units, mm) and a (angle).
struct ModeFunctions {
  std::string e_x, e_y, h_x, h_y;
};

ModeFunctions te11_mode_functions(double radius_mm);

}  // namespace simulate
