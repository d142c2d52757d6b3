#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace geometry_reader {
struct Horn;
}

namespace body {

// The horn as a body of revolution, in its half-section r >= 0 of the z-r plane. z runs along
// the axis, z = 0 is the aperture plane and z < 0 lies towards the input. Lengths are in the
// geometry file's length unit.

struct Point {
  double z;
  double r;
};

// A closed polygon: vertices in order, counter-clockwise with z to the right and r upwards
// (positive area), the first vertex not repeated at the end.
using Polygon = std::vector<Point>;

// Section N of the stack, from the throat (1) to the aperture (n).
struct Section {
  int number = 0;
  double z = 0;            // z_N, the step face: ridge tip and slot mouth
  double end = 0;          // z_N + L, where bore N ends (0 for the last)
  double ridge_inner = 0;  // r_N, the radius of the bore (or waveguide) behind the step
  double ridge_outer = 0;  // r_N + t, the ridge tip covering r_N to r_N + t
  double bore_radius = 0;  // r_(N+1): bore N and the slot's outer wall
  double slot_bottom = 0;  // z_N - d_N
  Polygon bore;            // air: r <= r_(N+1), z_N to z_N + L
  Polygon slot;            // air: r_N + t <= r <= r_(N+1), z_N - d_N to z_N
};

// The outer wall through four nodes, aperture first: (0, t + rad_out),
// (-(d_n + L + 2t), t + rad_out), (x3, t + in_waveg), (x4, t + in_waveg).
struct Exterior {
  std::array<Point, 4> nodes{};
  bool written = false;     // false: the file has none; built as corrhorn writes it
  bool folds_back = false;  // x3 < x4: the back cone runs past the waveguide's end
};

// The bottom of a slot that lies outside the back of the outline.
struct SlotOutside {
  int section = 0;
  double slot_bottom = 0;  // z_N - d_N, at the radius r_(N+1)
  double back = 0;         // z of the back of the outline at that radius
  double outside_by = 0;   // back - slot_bottom, above 0
};

// The waveguide length used when the file has no exterior, in design wavelengths.
inline constexpr double default_waveguide_wavelengths = 0.5;

struct HornBody {
  std::string unit;  // the file's length unit, "mm", "cm", "m", "in" or "ft"
  double mm_per_unit = 0;
  int nslot = 0;
  double ridge = 0;     // t
  double slot_w = 0;    // w
  double axis_len = 0;  // L

  Polygon metal;      // the whole metal half-section, one simple polygon when nothing is outside
  Polygon waveguide;  // air: r <= in_waveg, from the feed plane to z_1
  std::vector<Section> sections;  // in order of N

  double feed_z = 0;                      // the waveguide's back end, x4 = z_1 - waveg_len
  double waveguide_radius = 0;            // in_waveg
  double waveguide_length = 0;            // waveg_len, or the default
  bool waveguide_length_assumed = false;  // the file has no waveg_len
  double aperture_z = 0;                  // the aperture plane
  double aperture_radius = 0;             // rad_out = r_(n+1)

  // The cone of the flare angle through the ridge tips, from (z_1, r_1) to (0, rad_out).
  double tan_flare = 0;
  Point cone_throat{};
  Point cone_aperture{};

  Exterior exterior;
  bool closed_at_waveguide_end = false;    // the folded outline was cut at the feed plane
  std::vector<SlotOutside> slots_outside;  // slot bottoms outside the back cone
};

// Why no horn can be built.
enum class Fault {
  missing_value,     // `name` has no value in the file, or the unit is not known
  too_few_sections,  // nslot below 1
  section_count,     // the section objects are not numbered 1 to nslot; `value` is their count
  not_positive,      // `name` is 0 or less (slot_w, axis_len, slot_depth_N, ridge, ...)
};

struct Obstacle {
  Fault fault = Fault::missing_value;
  std::string name;       // the variable, e.g. "slot_w", "slot_depth_3"
  double value = 0;       // the value found
  int section = 0;        // for a per-section value, N
  bool is_length = true;  // `value` is in the file's length unit; otherwise a pure number
};

struct BodyBuild {
  std::optional<HornBody> body;     // present when `obstacles` is empty
  std::vector<Obstacle> obstacles;  // nslot or the sections alone, else each value in turn
};

// Builds the body of revolution the evaluated file describes.
BodyBuild build_body(const geometry_reader::Horn& horn);

// "no horn can be built from this file: ..." with the value found.
std::string no_horn_reason(const Obstacle& obstacle, const geometry_reader::Horn& horn);

}  // namespace body
