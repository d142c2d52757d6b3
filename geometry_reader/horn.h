#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry_reader/diagnostic.h"
#include "geometry_reader/evaluation.h"
#include "geometry_reader/parser.h"

namespace geometry_reader {

// The horn described by an evaluated geometry file. Lengths are in the file's length unit;
// a value is missing when the file does not let it be evaluated.

using Quantity = std::optional<double>;

struct Section {
  int number = 0;         // N of axial_corrugation_N, from the throat (1) to the aperture
  int line = 0;           // of the object block
  Quantity input_radius;  // axis_in_N
  Quantity slot_width;
  Quantity ridge;
  Quantity length;  // axial_distance
  Quantity slot_depth;
  Quantity slot_depth_wavelengths;
  Quantity outer_radius;  // axis_in_N + slot_w + ridge
  Quantity ka;            // propag × outer_radius
  Quantity z_start;       // the sections stack back from the aperture plane z = 0
  Quantity z_end;
};

// The section quantities the reports tabulate, in their order.
struct SectionColumn {
  std::string_view key;    // CSV and JSON name
  std::string_view label;  // text report heading
  Quantity Section::*value;
  bool is_length;  // in the file's length unit; otherwise a ratio
};

inline constexpr std::array<SectionColumn, 9> section_columns{{
    {"axis_in", "axis_in", &Section::input_radius, true},
    {"slot_width", "slot width", &Section::slot_width, true},
    {"ridge", "ridge", &Section::ridge, true},
    {"length", "length", &Section::length, true},
    {"slot_depth", "slot depth", &Section::slot_depth, true},
    {"slot_depth_wavelengths", "depth/λ", &Section::slot_depth_wavelengths, false},
    {"ka", "k·a", &Section::ka, false},
    {"z_start", "z start", &Section::z_start, true},
    {"z_end", "z end", &Section::z_end, true},
}};

// One row of the exterior's nodes table, z_offset applied.
struct ExteriorNode {
  int line = 0;
  Quantity z;
  Quantity radius;
};

struct Horn {
  std::string unit;  // "mm", ...; empty when no section or exterior names one
  Quantity design_wavelength;
  Quantity frequency_hz;
  Quantity propag;
  Quantity aperture_radius;  // rad_out
  Quantity aperture_radius_wavelengths;
  Quantity tan_flare;
  Quantity flare_degrees;
  Quantity nslot;
  Quantity slot_w;
  Quantity ridge;
  Quantity axis_len;
  Quantity horn_length;           // the stack of sections, throat to aperture
  Quantity input_radius;          // in_waveg
  Quantity input_ka;              // propag × in_waveg
  Quantity waveguide_length;      // waveg_len, present only with the exterior
  std::vector<Section> sections;  // in order of N
  bool has_exterior = false;
  std::vector<ExteriorNode> exterior;
};

struct HornBuild {
  Horn horn;
  std::vector<Diagnostic> problems;  // references to missing objects, mixed units, bad attributes
};

// Evaluates the objects of the file against the variable values and assembles the horn.
HornBuild build_horn(const GeometryFile& file, const VariableValues& variables);

}  // namespace geometry_reader
