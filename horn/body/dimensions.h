#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "horn/body/body.h"

namespace body::detail {

// The evaluated values the body is built from, all present and usable.
struct Dimensions {
  std::string unit;
  double mm_per_unit = 0;
  int nslot = 0;
  double in_waveg = 0;
  double rad_out = 0;
  double ridge = 0;
  double slot_w = 0;
  double axis_len = 0;
  double tan_flare = 0;
  std::vector<double> axis_in;     // r_N, N = 1..nslot
  std::vector<double> slot_depth;  // d_N
  double waveguide_length = 0;     // waveg_len, or the default
  bool waveguide_length_assumed = false;
  std::optional<std::array<Point, 4>> exterior;  // the file's nodes, z_offset applied
};

// The one reader of the evaluated file: its values, or why no horn can be built from them.
std::optional<Dimensions> read_dimensions(const geometry_reader::Horn& horn,
                                          std::vector<Obstacle>& obstacles);

// The file's exterior, or the one corrhorn writes for these dimensions.
Exterior exterior_of(const Dimensions& dimensions);

// The metal and air polygons and the named features.
HornBody assemble(const Dimensions& dimensions);

// Slot bottoms outside the back cone (and the feed plane, where the outline is closed there).
std::vector<SlotOutside> slots_outside(const HornBody& body);

}  // namespace body::detail
