// corrhorn-simulate: simulates the horn of a geometry file with the openEMS engine, or solves it
// by mode matching, and reports its match across the band and its radiation patterns.

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "simulation/progress_line.h"
#include "simulation/simulation.h"
#include "solvers/body_to_fullwave/body_to_fullwave.h"

namespace {

std::atomic<bool> stop_requested{false};

extern "C" void on_interrupt(int) { stop_requested.store(true); }

// hardware_concurrency() may not know, and then says 0.
int every_core() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

int fail(const std::string& message) {
  std::cerr << "corrhorn-simulate: " << message << '\n';
  return simulation::exit_failure;
}

// The result files, then the result lines.
int write_results(const simulation::ModelSummary& model, const simulation::Simulation& simulation,
                  double design_hz) {
  if (const std::string failed = simulation::write_result_files(model, simulation); !failed.empty())
    return fail(failed + ": cannot write the file");
  simulation::write_result_lines(std::cout, model, simulation, design_hz);
  std::cout.flush();
  if (!std::cout) return fail("cannot write the results to standard output");
  return simulation::exit_ok;
}

// "F1:F2" in GHz, both numbers whole.
std::optional<std::pair<double, double>> parse_band(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  double values[2];
  const std::string parts[2] = {text.substr(0, colon), text.substr(colon + 1)};
  for (int n = 0; n < 2; ++n) {
    const char* end = parts[n].data() + parts[n].size();
    const auto [stop, ec] = std::from_chars(parts[n].data(), end, values[n]);
    if (ec != std::errc() || stop != end || parts[n].empty()) return std::nullopt;
  }
  return std::pair{values[0] * 1e9, values[1] * 1e9};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Simulates the horn of a geometry file written by corrhorn with the openEMS engine, or "
      "solves it by mode matching: S11 across the band and the radiation pattern.",
      "corrhorn-simulate"};
  std::string input;
  std::string solver = "fdtd";
  int points = simulation::default_modes_points;
  std::string band_text;
  std::vector<double> pattern_ghz;
  fullwave::MeshQuality mesh = fullwave::MeshQuality::normal;
  fullwave::Grid grid = fullwave::Grid::cylindrical;
  bool full = false;
  std::string out_dir;
  int threads = 2;
  bool keep = false;
  std::uint64_t timesteps = 0;
  bool dry_run = false;
  simulation::ApertureLoad aperture = simulation::default_aperture_load;
  bool outside = false;
  const std::map<std::string, fullwave::MeshQuality> meshes{
      {"coarse", fullwave::MeshQuality::coarse},
      {"normal", fullwave::MeshQuality::normal},
      {"fine", fullwave::MeshQuality::fine},
      {"extra-fine", fullwave::MeshQuality::extra_fine}};
  const std::map<std::string, fullwave::Grid> grids{{"cylindrical", fullwave::Grid::cylindrical},
                                                    {"cartesian", fullwave::Grid::cartesian}};
  app.add_option("geometry-file", input, "Geometry file written by corrhorn")->required();
  app.add_option("--solver", solver,
                 "fdtd: the openEMS engine, minutes to hours; modes: mode matching, under a "
                 "second for a horn of a few sections")
      ->check(CLI::IsMember({"fdtd", "modes"}).description(""))
      ->type_name("fdtd|modes")
      ->capture_default_str();
  app.add_option("--points", points,
                 "S11 samples across the band, both edges included (default: 201 with modes; "
                 "61 with fdtd, which adds the design and pattern frequencies)")
      ->check(CLI::Range(2, 100000))
      ->type_name("N");
  app.add_option("--band", band_text, "Band F1:F2 in GHz (default: design frequency +-15 %)")
      ->type_name("F1:F2");
  app.add_option("--freq", pattern_ghz,
                 "Pattern frequencies in GHz (default: the design frequency and the band edges)")
      ->delimiter(',')
      ->type_name("F[,F...]");
  const std::map<std::string, simulation::ApertureLoad> apertures{
      {"free-space", simulation::ApertureLoad::free_space},
      {"flanged", simulation::ApertureLoad::flanged}};
  app.add_option("--aperture", aperture,
                 "The aperture's reflection (modes only): flanged, the modes coupled through the "
                 "half space before a metal plane; free-space, each mode meeting free space's "
                 "impedance on its own (default: " +
                     simulation::aperture_load_name(simulation::default_aperture_load) + ")")
      ->transform(CLI::CheckedTransformer(apertures).description(""))
      ->type_name("free-space|flanged");
  app.add_flag("--outside", outside,
               "The patterns with the currents the aperture drives on the horn's outside and rim, "
               "by the moment method (modes only; about a second a pattern frequency)");
  // The engine's own options.
  app.add_option("--mesh", mesh, "Mesh density (fdtd only)")
      ->transform(CLI::CheckedTransformer(meshes, CLI::ignore_case).description(""))
      ->type_name("coarse|normal|fine|extra-fine");
  app.add_option("--grid", grid,
                 "cylindrical: every face of the horn on a mesh line; cartesian: the round walls "
                 "staircased (fdtd only)")
      ->transform(CLI::CheckedTransformer(grids, CLI::ignore_case).description(""))
      ->type_name("cylindrical|cartesian");
  app.add_flag("--full", full,
               "Simulate the whole horn, without the two symmetry planes (fdtd with --grid "
               "cartesian only)");
  app.add_option("--out", out_dir, "Output folder (default: <file>.sim beside the file)")
      ->type_name("DIR");
  app.add_option("--threads", threads,
                 "Threads: the engine's (default 2), or with modes the frequencies solved side by "
                 "side (default: one per core)")
      ->check(CLI::PositiveNumber);
  app.add_option("--timesteps", timesteps,
                 "Time steps of the run (fdtd only; default: derived from the model's size)")
      ->check(CLI::PositiveNumber);
  app.add_flag("--keep", keep, "Keep the engine's field dumps (fdtd only)");
  app.add_flag("--dry-run", dry_run, "Write the model and print its size, then stop (fdtd only)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? simulation::exit_ok : simulation::exit_usage;
  }
  if (solver == "modes")
    for (const char* name : {"--mesh", "--grid", "--full", "--timesteps", "--keep", "--dry-run"})
      if (app.count(name) > 0) {
        std::cerr << "corrhorn-simulate: " << name << " applies to --solver fdtd only\n";
        return simulation::exit_usage;
      }
  if (full && grid != fullwave::Grid::cartesian) {
    std::cerr << "corrhorn-simulate: --full applies to --grid cartesian only\n";
    return simulation::exit_usage;
  }
  if (solver == "fdtd")
    for (const char* name : {"--aperture", "--outside"})
      if (app.count(name) > 0) {
        std::cerr << "corrhorn-simulate: " << name << " applies to --solver modes only\n";
        return simulation::exit_usage;
      }
  std::optional<std::pair<double, double>> requested_band;
  if (!band_text.empty() && !(requested_band = parse_band(band_text))) {
    std::cerr << "corrhorn-simulate: --band " << band_text << ": expected F1:F2 in GHz\n";
    return simulation::exit_usage;
  }

  const geometry_reader::LoadResult loaded = geometry_reader::load_file(input);
  if (loaded.status == geometry_reader::LoadStatus::unreadable ||
      loaded.status == geometry_reader::LoadStatus::malformed)
    return fail(loaded.message);
  const geometry_reader::Horn& horn = loaded.evaluated.horn;
  const body::BodyBuild built = body::build_body(horn);
  if (!built.body) return fail(input + ": " + body::no_horn_reason(built.obstacles.front(), horn));
  if (!horn.frequency_hz || !(*horn.frequency_hz > 0))
    return fail(input + ": the file gives no design frequency");
  const double design_hz = *horn.frequency_hz;

  const fullwave::BodyOfRevolution body =
      body_to_fullwave::body_of_revolution(*built.body, design_hz);
  const double cutoff_hz = fullwave::te11_cutoff_hz(body.waveguide_radius_mm);
  const simulation::Band band = simulation::choose_band(design_hz, cutoff_hz, requested_band);
  if (band.status == simulation::BandStatus::design_below_cutoff ||
      band.status == simulation::BandStatus::empty)
    return fail(input + ": " + band.note);
  if (band.status == simulation::BandStatus::raised) std::cout << "note: " << band.note << '\n';

  fullwave::ModelOptions options;
  options.band_min_hz = band.min_hz;
  options.band_max_hz = band.max_hz;
  for (double f : pattern_ghz) options.pattern_frequencies_hz.push_back(f * 1e9);
  if (pattern_ghz.empty())
    options.pattern_frequencies_hz = simulation::default_pattern_frequencies(design_hz, band);
  options.mesh = mesh;
  options.timesteps = timesteps;
  options.grid = grid;
  options.symmetry = full ? fullwave::Symmetry::full : fullwave::Symmetry::quarter;
  if (app.count("--points") > 0) options.port_frequencies = points;
  const std::filesystem::path folder = out_dir.empty()
                                           ? std::filesystem::path(input).replace_extension(".sim")
                                           : std::filesystem::path(out_dir);

  if (solver == "modes") {
    const simulation::ModesSolution solved = simulation::solve_modes(
        *built.body, {band.min_hz, band.max_hz, options.pattern_frequencies_hz, points, aperture,
                      app.count("--threads") > 0 ? threads : every_core(), outside});
    if (solved.simulation.status != simulation::SimulationStatus::ok)
      return fail(solved.simulation.detail);
    if (const std::string failed = simulation::create_folder(folder); !failed.empty())
      return fail(failed);
    return write_results({folder, solved.model}, solved.simulation, design_hz);
  }

  const simulation::Prepared model = simulation::prepare_model(body, options, folder);
  if (model.status != simulation::PrepareStatus::ok) return fail(model.detail);
  simulation::write_size_lines(std::cout, model);
  std::cout.flush();
  if (dry_run) return simulation::exit_ok;

  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  simulation::RunSettings settings;
  settings.threads = threads;
  settings.keep_dumps = keep;
  settings.stop = &stop_requested;
  settings.on_progress = [terminal](const fullwave::EngineProgress& progress) {
    if (terminal)
      std::cerr << '\r' << simulation::progress_text(progress, true) << "\x1b[K" << std::flush;
    else
      std::cerr << simulation::progress_text(progress, false) << '\n';
  };
  const simulation::Simulation simulation =
      simulation::run_simulation(model, body.aperture_radius_mm, settings);
  if (terminal) std::cerr << '\n';
  if (simulation.status == simulation::SimulationStatus::stopped) {
    std::cerr << "corrhorn-simulate: " << simulation.detail << '\n';
    return simulation::exit_interrupted;
  }
  if (simulation.status != simulation::SimulationStatus::ok) return fail(simulation.detail);
  return write_results(simulation::model_summary(model), simulation, design_hz);
}
