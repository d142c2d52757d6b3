#include <cmath>
#include <numbers>
#include <system_error>

#include "simulation/engine_run.h"
#include "solvers/fullwave/far_field.h"
#include "solvers/fullwave/port.h"

namespace simulation {

namespace {

namespace fs = std::filesystem;
constexpr double degree = std::numbers::pi / 180;
// Far-field sphere: theta every 2 degrees over the whole sphere (the peak directivity needs
// all of it), phi every 15 degrees (the 0, 45 and 90 degree cuts and their opposites).
constexpr int theta_samples = 91;
constexpr double theta_step_deg = 2;
constexpr int phi_samples = 24;
constexpr double phi_step_deg = 15;

std::vector<double> angles(int count, double step_deg) {
  std::vector<double> out;
  for (int n = 0; n < count; ++n) out.push_back(n * step_deg * degree);
  return out;
}

// The E-plane pattern A = E_theta at phi 0 and the H-plane pattern B = -E_phi at phi 90 degrees,
// about the far-field transform's centre, the aperture's.
feed::RevolutionPattern revolution_pattern(const fullwave::FarFieldGrid& grid) {
  feed::RevolutionPattern pattern;
  pattern.frequency_hz = grid.frequency_hz;
  std::size_t e_plane = grid.phi.size(), h_plane = grid.phi.size();
  for (std::size_t p = 0; p < grid.phi.size(); ++p) {
    if (std::abs(grid.phi[p]) < 1e-9) e_plane = p;
    if (std::abs(grid.phi[p] - 90 * degree) < 1e-9) h_plane = p;
  }
  if (e_plane == grid.phi.size() || h_plane == grid.phi.size()) return pattern;
  pattern.theta_rad = grid.theta;
  for (std::size_t t = 0; t < grid.theta.size(); ++t) {
    pattern.a.push_back(grid.e_theta[t][e_plane]);
    pattern.b.push_back(-grid.e_phi[t][h_plane]);
  }
  return pattern;
}

SimulatedPattern figures_of(const fullwave::FarFieldGrid& grid, double aperture_radius_mm,
                            const std::vector<fullwave::PortSample>& port) {
  const double radiated = fullwave::radiated_power(grid);
  SimulatedPattern p;
  p.figures =
      pattern::read_figures(grid.frequency_hz, fullwave::pattern_cut(grid, 0),
                            fullwave::pattern_cut(grid, 90), fullwave::pattern_cut(grid, 45),
                            fullwave::peak_directivity(grid, radiated), aperture_radius_mm * 1e-3);
  for (const fullwave::PortSample& sample : port)
    if (std::abs(sample.frequency_hz - grid.frequency_hz) < 1e-6 * grid.frequency_hz) {
      p.radiated_over_accepted = radiated / sample.accepted_power_w;
      p.s11_db = 20 * std::log10(std::abs(sample.s11));
    }
  p.far_field = revolution_pattern(grid);
  return p;
}

// The engine's HDF5 field dumps: large, and read once.
void remove_dumps(const fs::path& folder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".h5") fs::remove(entry.path(), error);
}

}  // namespace

Simulation run_simulation(const WrittenModel& model, double aperture_radius_mm,
                          const RunSettings& settings) {
  Simulation simulation;
  fullwave::RunRequest request;
  request.folder = model.folder;
  request.threads = settings.threads;
  request.timesteps = model.plan.timesteps;
  request.stop = settings.stop;
  request.on_progress = [&](const fullwave::EngineProgress& progress) {
    simulation.energy_reports.push_back(progress);
    if (settings.on_progress) settings.on_progress(progress);
  };
  const fullwave::RunResult run = fullwave::run_engine(request);
  simulation.wall_seconds = run.wall_seconds;
  if (run.status == fullwave::RunStatus::stopped) {
    // The port's and the far field's dumps are transforms of the whole run: a part of it
    // gives neither, and they are removed unless asked for.
    if (!settings.keep_dumps) remove_dumps(model.folder);
    simulation.status = SimulationStatus::stopped;
    simulation.detail = "stopped at time step " + std::to_string(last_report(simulation).timestep) +
                        " of " + std::to_string(model.plan.timesteps) +
                        ": S11 and the radiation patterns are missing; the model" +
                        (settings.keep_dumps ? ", the engine's log and its partial field dumps are"
                                             : " and the engine's log are") +
                        " kept in " + model.folder.string();
    return simulation;
  }
  if (run.status != fullwave::RunStatus::ok) {
    simulation.status = SimulationStatus::engine_failed;
    simulation.detail = run.detail;
    return simulation;
  }
  // A stop that came as the engine ended: its dumps are kept unread, for reading them can take
  // longer than a scheduler waits.
  if (settings.stop && settings.stop->load()) {
    simulation.status = SimulationStatus::stopped;
    simulation.detail =
        "stopped once the engine had ended: S11 and the radiation patterns were "
        "not read; the model, the engine's log and its field dumps are kept in " +
        model.folder.string();
    return simulation;
  }

  const fullwave::PortResult port = fullwave::port_response(model.folder, model.plan);
  if (port.status != fullwave::ReadStatus::ok) {
    simulation.status = SimulationStatus::results_unreadable;
    simulation.detail = "the port's dump: " + port.detail;
    return simulation;
  }
  for (const fullwave::PortSample& sample : port.samples)
    simulation.s11.push_back({sample.frequency_hz, 20 * std::log10(std::abs(sample.s11))});

  const fullwave::FarFieldResult far = fullwave::far_field(
      model.folder, model.plan, model.plan.pattern_frequencies_hz,
      angles(theta_samples, theta_step_deg), angles(phi_samples, phi_step_deg), settings.threads);
  if (far.status != fullwave::ReadStatus::ok) {
    simulation.status = SimulationStatus::results_unreadable;
    simulation.detail = "the far-field box's dumps: " + far.detail;
    return simulation;
  }
  for (const fullwave::FarFieldGrid& grid : far.grids)
    simulation.patterns.push_back(figures_of(grid, aperture_radius_mm, port.samples));
  if (!settings.keep_dumps) remove_dumps(model.folder);
  return simulation;
}

}  // namespace simulation
