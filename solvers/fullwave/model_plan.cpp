#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "common/number_text/number_text.h"
#include "common/physics/constants.h"
#include "solvers/fullwave/mesh_lines.h"
#include "solvers/fullwave/metal_outline.h"
#include "solvers/fullwave/model_plan.h"
#include "solvers/fullwave/size_estimate.h"

namespace fullwave {

namespace {

struct MeshRule {
  double cells_per_wavelength;  // at the highest frequency, in air
  double growth;                // largest ratio of neighbouring cells
  int angle_cells;              // around the axis on the cylindrical grid
};

// Indexed by MeshQuality. The TE11 fields vary as cos and sin of the angle, which 16 cells
// resolve to a fraction of a per cent; more cells only shorten the time step. Extra fine is the
// reference for horns that converge slowly: a horn long in wavelengths, slots that ring.
constexpr MeshRule mesh_rules[] = {{10, 1.5, 12}, {20, 1.4, 16}, {30, 1.3, 24}, {45, 1.2, 24}};

constexpr int pml_cells = 8;
constexpr int feed_pml_cells = 16;        // the slow wave near cutoff needs a thicker layer
constexpr int far_field_inset_cells = 4;  // box faces this far inside the absorbing layers
constexpr double merge_below_mm = 0.05;
constexpr double metal_growth_mm = 0.001;
constexpr double transits = 4.0;  // passes of the slowest wave through the model
constexpr double tm11_root = 3.83170597020751;
// The pulse's -20 dB edge f0 + fc lies this far above the band, in band widths. The engine
// samples its frequency-domain dumps at that edge's Nyquist rate, so the spectrum above it folds
// back onto the band's top: from this margin on, what folds there lies over 60 dB below it.
constexpr double excitation_margin = 0.65;
// Cells across the input waveguide's radius at least, whatever the mesh: with fewer the
// staircased guide's TE11 cutoff moves up into the band, and the fields near it never settle.
constexpr int feed_cells_per_radius = 8;

std::string band_text(double hz) { return std::to_string(hz / 1e9) + " GHz"; }

// Distance over which the lowest evanescent higher mode of the same azimuthal order (TM11)
// decays by 30 dB at f, capped at three radii when it propagates or decays slowly.
double higher_mode_decay_mm(double radius_mm, double frequency_hz) {
  const double k = 2 * std::numbers::pi * frequency_hz / physics::speed_of_light * 1e-3;
  const double kc = tm11_root / radius_mm;
  const double cap = 3 * radius_mm;
  if (kc <= k) return cap;
  return std::min(cap, std::log(std::pow(10.0, 30.0 / 20.0)) / std::sqrt(kc * kc - k * k));
}

// Lines from -pi to pi, the last closing the circle, as the engine takes a full turn.
std::vector<double> angle_lines(int cells) {
  std::vector<double> lines;
  for (int n = 0; n <= cells; ++n)
    lines.push_back(-std::numbers::pi + 2 * std::numbers::pi * n / cells);
  return lines;
}

double smallest_step(const std::vector<double>& lines) {
  double step = lines.back() - lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) step = std::min(step, lines[i] - lines[i - 1]);
  return step;
}

// The cell size and the kind of grid, which every later step builds on.
struct Mesh {
  MeshRule rule;
  double max_step_mm = 0;  // the largest cell
  bool cylindrical = false;
  bool quarter = false;  // a Cartesian quarter model
};

// The outer edges of the model.
struct Edges {
  double r_edge_mm = 0;   // the outer radius, clear of the metal
  double z_start_mm = 0;  // the feed end, behind the excitation
  double z_end_mm = 0;    // beyond the aperture, clear of the metal
};

// Lines the mesh must pass through.
struct FixedLines {
  std::vector<double> radial;
  std::vector<double> axial;
};

// Why the body or the band cannot be modelled; ok when they can.
PlanResult checked_request(const BodyOfRevolution& body, const ModelOptions& options) {
  if (body.metal.size() < 3) return {PlanStatus::empty_body, "the body has no metal", {}};
  const double f_min = options.band_min_hz;
  const double f_max = options.band_max_hz;
  if (!(f_min > 0) || !(f_max > f_min) || !std::isfinite(f_max))
    return {PlanStatus::bad_band, "band " + band_text(f_min) + " to " + band_text(f_max), {}};
  const double cutoff = te11_cutoff_hz(body.waveguide_radius_mm);
  if (f_min <= cutoff)
    return {PlanStatus::below_cutoff,
            "band starts at " + band_text(f_min) + ", at or below the TE11 cutoff " +
                band_text(cutoff) + " of the input waveguide",
            {}};
  for (double f : options.pattern_frequencies_hz)
    if (f < f_min || f > f_max)
      return {PlanStatus::pattern_outside,
              "pattern frequency " + band_text(f) + " outside the band",
              {}};
  return {};
}

// The mesh rule of the chosen quality, and its largest cell at the band's top.
Mesh mesh_for(const ModelOptions& options) {
  const MeshRule rule = mesh_rules[static_cast<int>(options.mesh)];
  const bool cylindrical = options.grid == Grid::cylindrical;
  return {rule, physics::speed_of_light / options.band_max_hz * 1e3 / rule.cells_per_wavelength,
          cylindrical, !cylindrical && options.symmetry == Symmetry::quarter};
}

// Three probe planes one step apart; evanescent modes die out between them and the throat,
// and between the excitation and the first of them.
void place_port_planes(const BodyOfRevolution& body, const ModelOptions& options, double max_step,
                       ModelPlan& plan) {
  plan.probe_z_mm =
      body.throat_z_mm -
      std::max(3 * max_step, higher_mode_decay_mm(body.waveguide_radius_mm, options.band_max_hz));
  plan.probe_spacing_mm = max_step;
  // No other edge of the metal (a slot bottom behind the throat) between or next to the planes,
  // whose mesh line would make them uneven: the planes move back past it.
  for (bool moved = true; moved;) {
    moved = false;
    for (const AxialPoint& p : body.metal)
      if (std::abs(p.z_mm - plan.probe_z_mm) < 2 * max_step + merge_below_mm) {
        plan.probe_z_mm = p.z_mm - 2 * max_step - 2 * merge_below_mm;
        moved = true;
      }
  }
  plan.excitation_z_mm = plan.probe_z_mm - plan.probe_spacing_mm - 4 * max_step;
}

// The metal's extent and the clearance around it; the feed's absorbing layer behind the
// excitation.
Edges edges_for(const BodyOfRevolution& body, const ModelOptions& options, const Mesh& mesh,
                double excitation_z_mm) {
  // At least the absorbing layer, the far-field box's inset and as many cells again in air.
  const double clearance =
      std::max(options.clearance_wavelengths * physics::speed_of_light / options.band_min_hz * 1e3,
               2.0 * (pml_cells + far_field_inset_cells) * mesh.max_step_mm);
  double r_body = 0;
  double z_body = body.aperture_z_mm;
  for (const AxialPoint& p : body.metal) {
    r_body = std::max(r_body, p.r_mm);
    z_body = std::max(z_body, p.z_mm);
  }
  return {r_body + clearance, excitation_z_mm - (feed_pml_cells + 2) * mesh.max_step_mm,
          z_body + clearance};
}

// The fewest cells the mesh can have: no cell is larger than the largest step, so each axis
// holds at least its extent over that step. Known before a line is made, it refuses a mesh no
// memory could hold at once, where making its lines would take minutes or all the memory.
double least_cells(const Mesh& mesh, const Edges& edges) {
  const double radial = edges.r_edge_mm / mesh.max_step_mm;
  const double axial = (edges.z_end_mm - edges.z_start_mm) / mesh.max_step_mm;
  if (mesh.cylindrical) return radial * mesh.rule.angle_cells * axial;
  const double across = mesh.quarter ? radial : 2 * radial;
  return across * across * axial;
}

PlanResult checked_size(const ModelOptions& options, const Mesh& mesh, const Edges& edges) {
  const double cells = least_cells(mesh, edges);
  if (memory_for_cells(cells) <= machine_memory_bytes) return {};
  return {PlanStatus::too_large,
          "up to " + band_text(options.band_max_hz) + " the mesh needs at least " +
              number_text::significant(cells, 3) + " cells, about " +
              number_text::significant(memory_for_cells(cells) / bytes_per_gib, 3) +
              " GiB, more than the " + number_text::fixed(machine_memory_bytes / bytes_per_gib, 1) +
              " GiB of this machine",
          {}};
}

// The metal: the body, the input waveguide carried on into the absorbing layer, and the plane.
void add_metal(const BodyOfRevolution& body, const Edges& edges, double max_step, ModelPlan& plan) {
  const double a = body.waveguide_radius_mm;
  const double z_start = edges.z_start_mm;
  plan.metal.push_back(body.metal);
  if (body.feed_z_mm > z_start) {
    double wall = a;
    for (const AxialPoint& p : body.metal)
      if (p.z_mm == body.feed_z_mm) wall = std::max(wall, p.r_mm);
    if (wall <= a) wall = a + max_step;
    plan.metal.push_back({{z_start - max_step, a},
                          {body.feed_z_mm, a},
                          {body.feed_z_mm, wall},
                          {z_start - max_step, wall}});
  }
  if (body.ground_plane) {
    const double outer = edges.r_edge_mm * std::numbers::sqrt2 + max_step;
    plan.metal.push_back({{z_start - max_step, body.aperture_radius_mm},
                          {body.aperture_z_mm, body.aperture_radius_mm},
                          {body.aperture_z_mm, outer},
                          {z_start - max_step, outer}});
  }
}

// The axis, the input waveguide (with enough cells across it), the model's edges, the
// excitation and probe planes, and every corner of the metal inside the model.
FixedLines fixed_lines(const BodyOfRevolution& body, const ModelPlan& plan, const Edges& edges,
                       double max_step) {
  const double a = body.waveguide_radius_mm;
  FixedLines fixed;
  fixed.radial = {0, a, edges.r_edge_mm};
  if (a < feed_cells_per_radius * max_step)
    for (int n = 1; n < feed_cells_per_radius; ++n)
      fixed.radial.push_back(a * n / feed_cells_per_radius);
  fixed.axial = {edges.z_start_mm,
                 plan.excitation_z_mm,
                 plan.probe_z_mm - plan.probe_spacing_mm,
                 plan.probe_z_mm,
                 plan.probe_z_mm + plan.probe_spacing_mm,
                 edges.z_end_mm};
  for (const auto& polygon : plan.metal)
    for (const AxialPoint& p : polygon) {
      if (p.r_mm < edges.r_edge_mm) fixed.radial.push_back(p.r_mm);
      if (p.z_mm > edges.z_start_mm && p.z_mm < edges.z_end_mm) fixed.axial.push_back(p.z_mm);
    }
  return fixed;
}

// After the fixed lines are taken from the metal as drawn: grown, its faces on those lines
// count as metal.
void grow_metal(ModelPlan& plan) {
  for (auto& polygon : plan.metal) polygon = grown_outline(polygon, metal_growth_mm);
}

void place_mesh_lines(const FixedLines& fixed, const Mesh& mesh, ModelPlan& plan) {
  std::vector<double> transverse = fixed.radial;
  if (!mesh.quarter && !mesh.cylindrical)
    for (double r : fixed.radial) transverse.push_back(-r);
  plan.lines[0] = smooth_mesh_lines(transverse, mesh.max_step_mm, mesh.rule.growth, merge_below_mm);
  plan.lines[1] = mesh.cylindrical ? angle_lines(mesh.rule.angle_cells) : plan.lines[0];
  // The engine puts a magnetic wall on its first magnetic-field line, half a cell inside the
  // first electric line: a first cell centred on y = 0 puts the wall on the symmetry plane.
  // The fields on the line outside the wall stay zero as long as nothing excites them.
  if (mesh.quarter) plan.lines[1].front() = -plan.lines[1][1];
  plan.lines[2] =
      smooth_mesh_lines(fixed.axial, mesh.max_step_mm, mesh.rule.growth, merge_below_mm);
}

// Absorbing layers all round, a thicker one at the feed; the quarter model's symmetry walls.
void set_boundaries(const Mesh& mesh, ModelPlan& plan) {
  for (Face face : all_faces) plan.boundary[face] = "PML_" + std::to_string(pml_cells);
  plan.boundary[Face::z_min] = "PML_" + std::to_string(feed_pml_cells);
  if (mesh.quarter) {
    plan.boundary[Face::x_min] = "PEC";
    plan.boundary[Face::y_min] = "PMC";
  }
  // The axis and the closed turn are no boundaries; the engine ignores what is set there.
  if (mesh.cylindrical)
    for (Face face : {Face::x_min, Face::y_min, Face::y_max}) plan.boundary[face] = "PEC";
}

// Faces of the far-field box whose fields are recorded: none on a symmetry plane, the axis or
// across the closed turn, nor the feed side, which the guide crosses.
PerFace<bool> recorded_far_field_faces(const Mesh& mesh) {
  PerFace<bool> recorded;
  for (Face face : all_faces) recorded[face] = true;
  recorded[Face::z_min] = false;
  if (mesh.quarter) recorded[Face::x_min] = recorded[Face::y_min] = false;
  if (mesh.cylindrical)
    for (Face face : {Face::x_min, Face::y_min, Face::y_max}) recorded[face] = false;
  return recorded;
}

// A few cells inside the absorbing layers, from the symmetry planes in the quarter model and
// from the plane when there is one; on the cylindrical grid a closed cylinder.
void place_far_field_box(const BodyOfRevolution& body, const Mesh& mesh, ModelPlan& plan) {
  const int inset = pml_cells + far_field_inset_cells;
  Box& box = plan.far_field_box;
  for (int axis = 0; axis < 2; ++axis) {
    const auto& l = plan.lines[axis];
    box.lo[axis] = mesh.quarter ? l[0] : l[inset];
    box.hi[axis] = l[l.size() - 1 - inset];
  }
  if (mesh.cylindrical) {
    box.lo[0] = 0;
    box.lo[1] = plan.lines[1].front();
    box.hi[1] = plan.lines[1].back();
  }
  const auto& lz = plan.lines[2];
  box.lo[2] = body.ground_plane ? body.aperture_z_mm : lz[feed_pml_cells + far_field_inset_cells];
  box.hi[2] = lz[lz.size() - 1 - inset];
  plan.far_field_faces = recorded_far_field_faces(mesh);
}

// The pulse covers the band, its upper -20 dB edge the margin above it.
void set_excitation(const ModelOptions& options, ModelPlan& plan) {
  const double f_min = options.band_min_hz;
  const double f_max = options.band_max_hz;
  const double f_top = f_max + excitation_margin * (f_max - f_min);
  plan.excitation_f0_hz = 0.5 * (f_min + f_top);
  plan.excitation_fc_hz = 0.5 * (f_top - f_min);
  plan.f_max_hz = f_top;
}

// Evenly across the band, with the design frequency and the pattern frequencies besides.
std::vector<double> port_frequencies(const BodyOfRevolution& body, const ModelOptions& options) {
  const double f_min = options.band_min_hz;
  const double f_max = options.band_max_hz;
  std::vector<double> frequencies;
  const int points = std::max(2, options.port_frequencies);
  for (int n = 0; n < points; ++n)
    frequencies.push_back(f_min + (f_max - f_min) * n / (points - 1));
  if (body.design_frequency_hz >= f_min && body.design_frequency_hz <= f_max)
    frequencies.push_back(body.design_frequency_hz);
  for (double f : options.pattern_frequencies_hz) frequencies.push_back(f);
  std::sort(frequencies.begin(), frequencies.end());
  frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());
  return frequencies;
}

// What the writers and readers of the model take from the body and the options as they are.
void copy_inputs(const BodyOfRevolution& body, const ModelOptions& options, ModelPlan& plan) {
  plan.waveguide_radius_mm = body.waveguide_radius_mm;
  plan.pattern_frequencies_hz = options.pattern_frequencies_hz;
  plan.grid = options.grid;
  plan.symmetry = options.grid == Grid::cylindrical ? Symmetry::full : options.symmetry;
  plan.ground_plane = body.ground_plane;
  plan.aperture_z_mm = body.aperture_z_mm;
}

// Courant limit of the smallest cells; the engine's own step is no smaller. On the cylindrical
// grid the narrowest cell is the arc of the first radial line's half, and the engine's step
// was found to be 1/sqrt(2) of that limit.
double timestep_estimate_s(const ModelPlan& plan, bool cylindrical) {
  double inverse_square = 0;
  if (cylindrical) {
    const double arc = 0.5 * plan.lines[0][1] * smallest_step(plan.lines[1]);
    inverse_square =
        2.0 * (std::pow(smallest_step(plan.lines[0]) * 1e-3, -2) + std::pow(arc * 1e-3, -2) +
               std::pow(smallest_step(plan.lines[2]) * 1e-3, -2));
  } else {
    for (const auto& l : plan.lines) inverse_square += std::pow(smallest_step(l) * 1e-3, -2);
  }
  return 1.0 / (physics::speed_of_light * std::sqrt(inverse_square));
}

// The pulse, then `transits` passes of the slowest wave: along the feed guide at its group
// velocity at the band's bottom, and across the model's diagonal.
double simulated_time_s(const BodyOfRevolution& body, const ModelOptions& options,
                        const ModelPlan& plan, bool cylindrical) {
  const double pulse_s = 2.0 * 9.0 / (2 * std::numbers::pi * plan.excitation_fc_hz);
  const double cutoff = te11_cutoff_hz(body.waveguide_radius_mm);
  const double group_velocity =
      physics::speed_of_light * std::sqrt(1 - std::pow(cutoff / options.band_min_hz, 2));
  const double guide_mm = body.throat_z_mm - plan.excitation_z_mm;
  // Over the extents in x, y and z; the cylindrical grid's radius spans both x and y.
  double diagonal_mm = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const auto& l = plan.lines[cylindrical && axis == 1 ? 0 : axis];
    diagonal_mm += std::pow(l.back() - l.front(), 2);
  }
  diagonal_mm = std::sqrt(diagonal_mm);
  // The engine wants at least three pulse lengths.
  return std::max(
      3 * pulse_s,
      pulse_s +
          transits * (guide_mm / group_velocity + diagonal_mm / physics::speed_of_light) * 1e-3);
}

// A fixed count of steps: the options' own, or enough for the simulated time.
void set_time_steps(const BodyOfRevolution& body, const ModelOptions& options, const Mesh& mesh,
                    ModelPlan& plan) {
  plan.timestep_s = timestep_estimate_s(plan, mesh.cylindrical);
  plan.simulated_time_s = simulated_time_s(body, options, plan, mesh.cylindrical);
  plan.timesteps = static_cast<std::uint64_t>(std::ceil(plan.simulated_time_s / plan.timestep_s));
  if (options.timesteps > 0) {
    plan.timesteps = options.timesteps;
    plan.timesteps_given = true;
    plan.simulated_time_s = static_cast<double>(plan.timesteps) * plan.timestep_s;
  }
}

}  // namespace

double te11_cutoff_hz(double radius_mm) {
  return physics::te11_root * physics::speed_of_light / (2 * std::numbers::pi * radius_mm * 1e-3);
}

PlanResult plan_model(const BodyOfRevolution& body, const ModelOptions& options) {
  PlanResult result = checked_request(body, options);
  if (result.status != PlanStatus::ok) return result;
  ModelPlan& plan = result.plan;
  const Mesh mesh = mesh_for(options);
  place_port_planes(body, options, mesh.max_step_mm, plan);
  const Edges edges = edges_for(body, options, mesh, plan.excitation_z_mm);
  if (PlanResult sized = checked_size(options, mesh, edges); sized.status != PlanStatus::ok)
    return sized;
  add_metal(body, edges, mesh.max_step_mm, plan);
  const FixedLines fixed = fixed_lines(body, plan, edges, mesh.max_step_mm);
  grow_metal(plan);
  place_mesh_lines(fixed, mesh, plan);
  set_boundaries(mesh, plan);
  place_far_field_box(body, mesh, plan);
  set_excitation(options, plan);
  plan.port_frequencies_hz = port_frequencies(body, options);
  copy_inputs(body, options, plan);
  set_time_steps(body, options, mesh, plan);
  return result;
}

}  // namespace fullwave
