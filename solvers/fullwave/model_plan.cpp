#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "common/physics/constants.h"
#include "solvers/fullwave/fullwave.h"
#include "solvers/fullwave/metal_outline.h"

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

}  // namespace

double te11_cutoff_hz(double radius_mm) {
  return physics::te11_root * physics::speed_of_light / (2 * std::numbers::pi * radius_mm * 1e-3);
}

PlanResult plan_model(const BodyOfRevolution& body, const ModelOptions& options) {
  PlanResult result;
  if (body.metal.size() < 3) return {PlanStatus::empty_body, "the body has no metal", {}};
  const double f_min = options.band_min_hz;
  const double f_max = options.band_max_hz;
  if (!(f_min > 0) || !(f_max > f_min))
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

  ModelPlan& plan = result.plan;
  const MeshRule rule = mesh_rules[static_cast<int>(options.mesh)];
  const double max_step = physics::speed_of_light / f_max * 1e3 / rule.cells_per_wavelength;
  // At least the absorbing layer, the far-field box's inset and as many cells again in air.
  const double clearance =
      std::max(options.clearance_wavelengths * physics::speed_of_light / f_min * 1e3,
               2.0 * (pml_cells + far_field_inset_cells) * max_step);
  const bool cylindrical = options.grid == Grid::cylindrical;
  const bool quarter = !cylindrical && options.symmetry == Symmetry::quarter;
  const double a = body.waveguide_radius_mm;

  double r_body = 0;
  double z_body = body.aperture_z_mm;
  for (const AxialPoint& p : body.metal) {
    r_body = std::max(r_body, p.r_mm);
    z_body = std::max(z_body, p.z_mm);
  }
  const double r_edge = r_body + clearance;
  const double z_end = z_body + clearance;
  // Three probe planes one step apart; evanescent modes die out between them and the throat,
  // and between the excitation and the first of them.
  plan.probe_z_mm = body.throat_z_mm - std::max(3 * max_step, higher_mode_decay_mm(a, f_max));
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
  const double z_start = plan.excitation_z_mm - (feed_pml_cells + 2) * max_step;

  // The metal: the body, the input waveguide carried on into the absorbing layer, and the plane.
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
    const double outer = r_edge * std::numbers::sqrt2 + max_step;
    plan.metal.push_back({{z_start - max_step, body.aperture_radius_mm},
                          {body.aperture_z_mm, body.aperture_radius_mm},
                          {body.aperture_z_mm, outer},
                          {z_start - max_step, outer}});
  }

  std::vector<double> radial{0, a, r_edge};
  if (a < feed_cells_per_radius * max_step)
    for (int n = 1; n < feed_cells_per_radius; ++n) radial.push_back(a * n / feed_cells_per_radius);
  std::vector<double> axial{z_start,
                            plan.excitation_z_mm,
                            plan.probe_z_mm - plan.probe_spacing_mm,
                            plan.probe_z_mm,
                            plan.probe_z_mm + plan.probe_spacing_mm,
                            z_end};
  for (const auto& polygon : plan.metal)
    for (const AxialPoint& p : polygon) {
      if (p.r_mm < r_edge) radial.push_back(p.r_mm);
      if (p.z_mm > z_start && p.z_mm < z_end) axial.push_back(p.z_mm);
    }
  for (auto& polygon : plan.metal) polygon = grown_outline(polygon, metal_growth_mm);

  std::vector<double> transverse = radial;
  if (!quarter && !cylindrical)
    for (double r : radial) transverse.push_back(-r);
  plan.lines[0] = smooth_mesh_lines(transverse, max_step, rule.growth, merge_below_mm);
  plan.lines[1] = cylindrical ? angle_lines(rule.angle_cells) : plan.lines[0];
  // The engine puts a magnetic wall on its first magnetic-field line, half a cell inside the
  // first electric line: a first cell centred on y = 0 puts the wall on the symmetry plane.
  // The fields on the line outside the wall stay zero as long as nothing excites them.
  if (quarter) plan.lines[1].front() = -plan.lines[1][1];
  plan.lines[2] = smooth_mesh_lines(axial, max_step, rule.growth, merge_below_mm);

  const std::string pml = "PML_" + std::to_string(pml_cells);
  for (std::string& b : plan.boundary) b = pml;
  plan.boundary[4] = "PML_" + std::to_string(feed_pml_cells);
  if (quarter) {
    plan.boundary[0] = "PEC";
    plan.boundary[2] = "PMC";
  }
  // The axis and the closed turn are no boundaries; the engine ignores what is set there.
  if (cylindrical) plan.boundary[0] = plan.boundary[2] = plan.boundary[3] = "PEC";

  const int inset = pml_cells + far_field_inset_cells;
  for (int axis = 0; axis < 2; ++axis) {
    const auto& l = plan.lines[axis];
    plan.far_field_box.lo[axis] = quarter ? l[0] : l[inset];
    plan.far_field_box.hi[axis] = l[l.size() - 1 - inset];
    plan.far_field_faces[2 * axis] = !quarter;
    plan.far_field_faces[2 * axis + 1] = true;
  }
  if (cylindrical) {
    // A closed cylinder: its mantle and its top.
    plan.far_field_box.lo[0] = 0;
    plan.far_field_box.lo[1] = plan.lines[1].front();
    plan.far_field_box.hi[1] = plan.lines[1].back();
    plan.far_field_faces[0] = plan.far_field_faces[2] = plan.far_field_faces[3] = false;
  }
  const auto& lz = plan.lines[2];
  plan.far_field_box.lo[2] =
      body.ground_plane ? body.aperture_z_mm : lz[feed_pml_cells + far_field_inset_cells];
  plan.far_field_box.hi[2] = lz[lz.size() - 1 - inset];
  plan.far_field_faces[4] = false;  // the feed guide crosses it
  plan.far_field_faces[5] = true;

  const double f_top = f_max + excitation_margin * (f_max - f_min);
  plan.excitation_f0_hz = 0.5 * (f_min + f_top);
  plan.excitation_fc_hz = 0.5 * (f_top - f_min);
  plan.f_max_hz = f_top;
  plan.waveguide_radius_mm = a;
  plan.pattern_frequencies_hz = options.pattern_frequencies_hz;
  const int points = std::max(2, options.port_frequencies);
  for (int n = 0; n < points; ++n)
    plan.port_frequencies_hz.push_back(f_min + (f_max - f_min) * n / (points - 1));
  if (body.design_frequency_hz >= f_min && body.design_frequency_hz <= f_max)
    plan.port_frequencies_hz.push_back(body.design_frequency_hz);
  for (double f : options.pattern_frequencies_hz) plan.port_frequencies_hz.push_back(f);
  std::sort(plan.port_frequencies_hz.begin(), plan.port_frequencies_hz.end());
  plan.port_frequencies_hz.erase(
      std::unique(plan.port_frequencies_hz.begin(), plan.port_frequencies_hz.end()),
      plan.port_frequencies_hz.end());
  plan.grid = options.grid;
  plan.symmetry = cylindrical ? Symmetry::full : options.symmetry;
  plan.ground_plane = body.ground_plane;
  plan.aperture_z_mm = body.aperture_z_mm;

  // Courant limit of the smallest cells; the engine's own step is no smaller. On the cylindrical
  // grid the narrowest cell is the arc of the first radial line's half, and the engine's step
  // was found to be 1/sqrt(2) of that limit.
  double inverse_square = 0;
  if (cylindrical) {
    const double arc = 0.5 * plan.lines[0][1] * smallest_step(plan.lines[1]);
    inverse_square =
        2.0 * (std::pow(smallest_step(plan.lines[0]) * 1e-3, -2) + std::pow(arc * 1e-3, -2) +
               std::pow(smallest_step(plan.lines[2]) * 1e-3, -2));
  } else {
    for (const auto& l : plan.lines) inverse_square += std::pow(smallest_step(l) * 1e-3, -2);
  }
  plan.timestep_s = 1.0 / (physics::speed_of_light * std::sqrt(inverse_square));
  const double pulse_s = 2.0 * 9.0 / (2 * std::numbers::pi * plan.excitation_fc_hz);
  const double group_velocity =
      physics::speed_of_light * std::sqrt(1 - std::pow(cutoff / f_min, 2));
  const double guide_mm = body.throat_z_mm - plan.excitation_z_mm;
  // Over the extents in x, y and z; the cylindrical grid's radius spans both x and y.
  double diagonal_mm = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const auto& l = plan.lines[cylindrical && axis == 1 ? 0 : axis];
    diagonal_mm += std::pow(l.back() - l.front(), 2);
  }
  diagonal_mm = std::sqrt(diagonal_mm);
  // The engine wants at least three pulse lengths.
  plan.simulated_time_s = std::max(
      3 * pulse_s,
      pulse_s +
          transits * (guide_mm / group_velocity + diagonal_mm / physics::speed_of_light) * 1e-3);
  plan.timesteps = static_cast<std::uint64_t>(std::ceil(plan.simulated_time_s / plan.timestep_s));
  if (options.timesteps > 0) {
    plan.timesteps = options.timesteps;
    plan.timesteps_given = true;
    plan.simulated_time_s = static_cast<double>(plan.timesteps) * plan.timestep_s;
  }
  return result;
}

}  // namespace fullwave
