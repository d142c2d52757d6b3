#pragma once

// The model plan: every decision about the engine's model of a body of revolution (mesh,
// boundaries, metal, port, far-field box, time steps), in millimetres and seconds, before any
// file is written.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "solvers/fullwave/body_of_revolution.h"

namespace fullwave {

// TE11 cutoff of a circular waveguide; the band must lie above the input waveguide's.
double te11_cutoff_hz(double radius_mm);

// An axis-aligned box: x, y, z, or on the cylindrical grid radius, angle (radians), z.
struct Box {
  double lo[3] = {0, 0, 0};
  double hi[3] = {0, 0, 0};
};

// The faces of the model's box, in the order the engine lists its boundary conditions.
enum class Face { x_min, x_max, y_min, y_max, z_min, z_max };
inline constexpr Face all_faces[] = {Face::x_min, Face::x_max, Face::y_min,
                                     Face::y_max, Face::z_min, Face::z_max};

// The axis a face is normal to (0 x, 1 y, 2 z), and whether it is that axis's lower face.
constexpr int normal_axis(Face face) { return static_cast<int>(face) / 2; }
constexpr bool is_lower_face(Face face) { return static_cast<int>(face) % 2 == 0; }

// One value for each face, indexed by the face.
template <typename T>
class PerFace {
 public:
  constexpr PerFace() = default;
  // Values in the order of Face.
  constexpr explicit PerFace(const std::array<T, 6>& values) : values_(values) {}
  constexpr T& operator[](Face face) { return values_[static_cast<std::size_t>(face)]; }
  constexpr const T& operator[](Face face) const { return values_[static_cast<std::size_t>(face)]; }

 private:
  std::array<T, 6> values_{};
};

struct ModelPlan {
  Grid grid = Grid::cylindrical;
  // x, y, z mesh lines; cylindrical: radius, angle (radians, -pi to pi, the last line closing
  // the circle), z.
  std::vector<double> lines[3];
  PerFace<std::string> boundary;               // the engine's boundary condition of each face
  std::vector<std::vector<AxialPoint>> metal;  // polygons as written, grown outwards
  double excitation_f0_hz = 0;
  double excitation_fc_hz = 0;
  double f_max_hz = 0;
  double waveguide_radius_mm = 0;
  double excitation_z_mm = 0;
  double probe_z_mm = 0;                    // middle of three mesh lines the port's dump takes
  double probe_spacing_mm = 0;              // between those lines
  std::vector<double> port_frequencies_hz;  // where S11 is taken, across the band
  Box far_field_box;
  PerFace<bool> far_field_faces;  // which faces of the box are recorded
  std::vector<double> pattern_frequencies_hz;
  std::uint64_t timesteps = 0;   // fixed; the energy end criterion never stops the run
  bool timesteps_given = false;  // by the options, not derived from the model
  double timestep_s = 0;         // the estimate the count was derived from
  double simulated_time_s = 0;
  Symmetry symmetry = Symmetry::quarter;
  bool ground_plane = false;
  double aperture_z_mm = 0;
};

enum class PlanStatus {
  ok,
  empty_body,       // no metal polygon
  bad_band,         // band not positive and finite, or upper edge not above the lower
  below_cutoff,     // band reaches below the input waveguide's TE11 cutoff
  pattern_outside,  // a pattern frequency outside the band
  too_large,        // the mesh could not fit in the machine's memory, known before it is made
};

struct PlanResult {
  PlanStatus status = PlanStatus::ok;
  std::string detail;
  ModelPlan plan;
};

PlanResult plan_model(const BodyOfRevolution& body, const ModelOptions& options);

}  // namespace fullwave
