#pragma once

// The facets of an STL file checked as the file holds them, in single precision: a closed
// surface is one whose every edge is shared by exactly two facets that run along it in opposite
// senses, and a surface turned the right way out encloses a positive volume.

#include <array>
#include <cstddef>
#include <span>

namespace cad {

// Three corners in millimetres, counter-clockwise seen from outside the solid.
using Facet = std::array<std::array<float, 3>, 3>;

struct MeshCheck {
  std::size_t facets = 0;
  std::size_t open_edges = 0;  // edges not met once in each sense, by exactly two facets
  std::size_t degenerate = 0;  // facets with two equal corners
  double volume_mm3 = 0.0;     // enclosed, signed: negative when the surface is inside out

  bool closed() const { return facets > 0 && open_edges == 0 && degenerate == 0; }
};

MeshCheck check_mesh(std::span<const Facet> facets);

}  // namespace cad
