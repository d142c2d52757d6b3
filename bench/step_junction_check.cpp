// The full-wave path against mode matching on the simplest structure both solve: a step from
// a circular guide of radius 11 mm to a wider one, both guides running on into the absorbing
// boundary. The engine's guides are staircased on its Cartesian mesh, which moves their walls
// outwards by a fraction of a cell; the step's TE11 reflection near the input guide's cutoff
// (7.99 GHz) follows that closely. Run with the transverse cell in millimetres (0 keeps the
// mesh the model plan chooses) to watch the engine's |S11| move onto the mode-matching one as
// the cell shrinks.
//
//   build/default/bench/step_junction_check <outer radius mm> <cell mm or 0> <work folder>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/physics/constants.h"
#include "solvers/fullwave/engine.h"
#include "solvers/fullwave/mesh_lines.h"
#include "solvers/fullwave/model_plan.h"
#include "solvers/fullwave/model_xml.h"
#include "solvers/fullwave/port.h"
#include "solvers/modes/radiation.h"

namespace {

namespace fs = std::filesystem;
using namespace fullwave;

constexpr double inner_mm = 11.0;
constexpr double wall_mm = 2.0;
constexpr int modes_in_outer = 40;

// The step at z = 0 between guides 60 mm and 40 mm long; the outer guide is carried on through
// the absorbing layer at the far end, so that nothing but the step reflects.
ModelPlan step_plan(double outer_mm, double cell_mm) {
  const double wall = outer_mm + wall_mm;
  BodyOfRevolution body;
  body.metal = {{-60, inner_mm}, {0, inner_mm}, {0, outer_mm},
                {40, outer_mm},  {40, wall},    {-60, wall}};
  body.waveguide_radius_mm = inner_mm;
  body.feed_z_mm = -60;
  body.throat_z_mm = 0;
  body.aperture_z_mm = 40;
  body.aperture_radius_mm = outer_mm;
  body.design_frequency_hz = 10e9;
  ModelOptions options;
  options.band_min_hz = 8.5e9;
  options.band_max_hz = 11.5e9;
  options.pattern_frequencies_hz = {10e9};
  options.port_frequencies = 7;
  options.clearance_wavelengths = 0.1;
  ModelPlan plan = plan_model(body, options).plan;
  const double far = plan.lines[2].back() + 20;
  plan.metal.push_back({{40, outer_mm - 0.001}, {far, outer_mm - 0.001}, {far, wall}, {40, wall}});
  plan.boundary[Face::z_max] = "PML_16";  // the slow wave near cutoff, as at the feed
  plan.far_field_faces = {};
  if (cell_mm <= 0) return plan;

  // A finer transverse mesh out to the wall's outside, closed there by perfect metal.
  plan.lines[0] = smooth_mesh_lines({0, inner_mm, outer_mm, wall}, cell_mm, 1.3, 0.01);
  plan.lines[1] = plan.lines[0];
  plan.lines[1].front() = -plan.lines[1][1];  // the magnetic wall on y = 0, as the plan has it
  plan.boundary[Face::x_max] = plan.boundary[Face::y_max] = "PEC";
  double inverse_square = 0;
  for (const auto& lines : plan.lines) {
    double step = lines.back() - lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) step = std::min(step, lines[i] - lines[i - 1]);
    inverse_square += std::pow(step * 1e-3, -2);
  }
  // Three times the plan's time: the slow wave near cutoff rings down late.
  const double timestep = 1.0 / (physics::speed_of_light * std::sqrt(inverse_square));
  plan.timesteps = static_cast<std::uint64_t>(std::ceil(3 * plan.simulated_time_s / timestep));
  return plan;
}

// The same step by mode matching: zero-length guides with nothing reflected at the far side.
std::optional<modes::Model> step_model(double outer_mm) {
  modes::Horn horn;
  horn.bores = {{inner_mm * 1e-3, 0.0}, {outer_mm * 1e-3, 0.0}};
  horn.slots = {std::nullopt};
  modes::HornModel modelled = modes::model_horn(horn, modes_in_outer);
  if (modelled.check.fault != modes::Fault::none) return std::nullopt;
  return modelled.model;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <outer radius mm> <cell mm or 0> <work folder>\n", argv[0]);
    return 2;
  }
  const double outer_mm = std::stod(argv[1]);
  const double cell_mm = std::stod(argv[2]);
  const fs::path folder = argv[3];
  const std::optional<modes::Model> model =
      outer_mm > inner_mm ? step_model(outer_mm) : std::nullopt;
  if (!model) {
    std::fprintf(stderr, "the outer radius must exceed %g mm\n", inner_mm);
    return 2;
  }
  const ModelPlan plan = step_plan(outer_mm, cell_mm);
  fs::create_directories(folder);
  std::ofstream(folder / "model.xml") << model_xml(plan);
  RunRequest request;
  request.folder = folder;
  request.timesteps = plan.timesteps;
  const RunResult run = run_engine(request);
  if (run.status != RunStatus::ok) {
    std::fprintf(stderr, "engine: %s\n", run.detail.c_str());
    return 1;
  }
  const PortResult port = port_response(folder, plan);
  if (port.status != ReadStatus::ok) {
    std::fprintf(stderr, "port: %s\n", port.detail.c_str());
    return 1;
  }
  std::printf("step %g mm to %g mm, transverse cell %s, %zu x %zu x %zu lines, %.0f s\n", inner_mm,
              outer_mm, cell_mm > 0 ? (std::to_string(cell_mm) + " mm").c_str() : "planned",
              plan.lines[0].size(), plan.lines[1].size(), plan.lines[2].size(), run.wall_seconds);
  std::printf("f (GHz)  |S11| engine  |S11| mode matching\n");
  for (const PortSample& sample : port.samples) {
    const modes::Response r =
        modes::respond(*model, sample.frequency_hz, modes::ApertureReflection::none);
    std::printf("%7.3f  %12.4f  %19.4f\n", sample.frequency_hz / 1e9, std::abs(sample.s11),
                std::abs(r.s11));
  }
  return 0;
}
