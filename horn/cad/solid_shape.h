#pragma once

// Inside the library only: the modeller's types behind cad::Solid.

#include <TopoDS_Shape.hxx>

#include "horn/cad/cad.h"

namespace cad {

struct Solid::Shape {
  TopoDS_Shape shape;
};

// Takes the modeller's console printers away once per process: its translators report their
// progress on standard output, and a stage does not print.
void silence_modeller();

}  // namespace cad
