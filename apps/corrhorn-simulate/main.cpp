// corrhorn-simulate: simulates the horn of a geometry file with the openEMS engine, or solves it
// by mode matching, and reports its match across the band and its radiation patterns.

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/exit_status/exit_status.h"
#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "simulation/band.h"
#include "simulation/engine_run.h"
#include "simulation/model_summary.h"
#include "simulation/modes_solution.h"
#include "simulation/prepare_model.h"
#include "simulation/progress_line.h"
#include "simulation/result_files.h"
#include "simulation/result_lines.h"
#include "solvers/body_to_fullwave/body_to_fullwave.h"
#include "solvers/fullwave/model_plan.h"

namespace {

// The signals that stop a run: Ctrl-C, `kill` or a batch scheduler, and a closed terminal or
// SSH session.
constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> stop_requested{false};
std::atomic<int> stop_signal{0};  // the one that arrived, 0 while none has

extern "C" void on_stop_signal(int signal) {
  stop_signal.store(signal);
  stop_requested.store(true);
}

// The mode-matching solution writes nothing before it ends, and holds no child process: a stop
// says so and leaves at once (write and _exit are safe in a signal handler).
extern "C" void on_stop_during_solution(int signal) {
  constexpr char line[] =
      "corrhorn-simulate: stopped during the mode-matching solution: nothing was written\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, sizeof line - 1);
  ::_exit(exit_status::signal_base + signal);
}

void on_stop_signals(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int signal : stop_signals) sigaction(signal, &action, nullptr);
}

// hardware_concurrency() may not know, and then says 0.
int every_core() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void say(const std::string& message) { std::cerr << "corrhorn-simulate: " << message << '\n'; }

int fail(const std::string& message) {
  say(message);
  return exit_status::failure;
}

// What the command line asks for.
struct Options {
  std::string input;
  bool modes = false;         // --solver modes, else the engine
  std::optional<int> points;  // given: S11 samples across the band
  std::optional<std::pair<double, double>> band_hz;
  std::vector<double> pattern_ghz;  // empty: the default pattern frequencies
  modes::ApertureReflection aperture = simulation::default_aperture_load;
  bool outside = false;
  std::optional<int> threads;  // given: the engine's, or the frequencies side by side
  fullwave::MeshQuality mesh = fullwave::MeshQuality::normal;
  fullwave::Grid grid = fullwave::Grid::cylindrical;
  bool full = false;
  std::uint64_t timesteps = 0;  // 0: derived from the model's size
  bool keep = false;
  bool dry_run = false;
  std::filesystem::path folder;
};

enum class CommandLineStatus {
  ok,
  answered,  // the help was printed: nothing to run
  printed,   // CLI11 printed what was wrong
  wrong,     // `detail` says what was wrong
};

struct CommandLine {
  CommandLineStatus status = CommandLineStatus::ok;
  std::string detail;
  Options options;
};

// "F1:F2" in GHz, both numbers whole.
std::optional<std::pair<double, double>> parse_band_text(const std::string& text) {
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

// A frequency the solvers can take: finite in hertz too (1e308 GHz is not).
bool usable_hz(double hz) { return std::isfinite(hz) && hz > 0; }

// Infinite, absurd or reversed numbers are refused here, before any work: an infinite band top
// would never end the mode count, and a huge one would size a mesh beyond any memory.
std::optional<std::string> band_fault(const std::string& text,
                                      const std::optional<std::pair<double, double>>& band_hz) {
  if (!band_hz) return "--band " + text + ": expected F1:F2 in GHz";
  const auto [low, high] = *band_hz;
  if (!usable_hz(low) || !usable_hz(high) || !(high > low))
    return "--band " + text + ": expected F1:F2 in GHz, finite, with 0 < F1 < F2";
  return std::nullopt;
}

std::optional<std::string> frequency_fault(const std::vector<double>& ghz) {
  for (double f : ghz)
    if (!usable_hz(f * 1e9)) {
      std::ostringstream text;
      text << "--freq " << f << ": expected finite positive frequencies in GHz";
      return text.str();
    }
  return std::nullopt;
}

// Each solver's own options, refused with the other rather than passed over.
constexpr const char* engine_only[] = {"--mesh",      "--grid", "--full",
                                       "--timesteps", "--keep", "--dry-run"};
constexpr const char* modes_only[] = {"--aperture", "--outside"};

// The engine's default thread count.
constexpr int engine_threads = 2;
// The engine counts its time steps in an unsigned 32-bit integer.
constexpr std::uint64_t engine_most_timesteps = std::numeric_limits<std::uint32_t>::max();

CommandLine parse_command_line(int argc, char** argv) {
  CLI::App app{
      "Simulates the horn of a geometry file written by corrhorn with the openEMS engine, or "
      "solves it by mode matching: S11 across the band and the radiation pattern.",
      "corrhorn-simulate"};
  CommandLine command;
  Options& options = command.options;
  std::string solver = "fdtd";
  int points = simulation::default_modes_points;
  std::string band_text;
  std::string out_dir;
  int threads = engine_threads;
  const std::map<std::string, fullwave::MeshQuality> meshes{
      {"coarse", fullwave::MeshQuality::coarse},
      {"normal", fullwave::MeshQuality::normal},
      {"fine", fullwave::MeshQuality::fine},
      {"extra-fine", fullwave::MeshQuality::extra_fine}};
  const std::map<std::string, fullwave::Grid> grids{{"cylindrical", fullwave::Grid::cylindrical},
                                                    {"cartesian", fullwave::Grid::cartesian}};
  app.add_option("geometry-file", options.input, "Geometry file written by corrhorn")->required();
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
  app.add_option("--freq", options.pattern_ghz,
                 "Pattern frequencies in GHz (default: the design frequency and the band edges)")
      ->delimiter(',')
      ->type_name("F[,F...]");
  const std::map<std::string, modes::ApertureReflection> apertures{
      {"free-space", modes::ApertureReflection::free_space},
      {"flanged", modes::ApertureReflection::flanged}};
  app.add_option("--aperture", options.aperture,
                 "The aperture's reflection (modes only): flanged, the modes coupled through the "
                 "half space before a metal plane; free-space, each mode meeting free space's "
                 "impedance on its own (default: " +
                     simulation::aperture_load_name(simulation::default_aperture_load) + ")")
      ->transform(CLI::CheckedTransformer(apertures).description(""))
      ->type_name("free-space|flanged");
  app.add_flag("--outside", options.outside,
               "The patterns with the currents the aperture drives on the horn's outside and rim, "
               "by the moment method (modes only; about a second a pattern frequency)");
  // The engine's own options.
  app.add_option("--mesh", options.mesh, "Mesh density (fdtd only)")
      ->transform(CLI::CheckedTransformer(meshes, CLI::ignore_case).description(""))
      ->type_name("coarse|normal|fine|extra-fine");
  app.add_option("--grid", options.grid,
                 "cylindrical: every face of the horn on a mesh line; cartesian: the round walls "
                 "staircased (fdtd only)")
      ->transform(CLI::CheckedTransformer(grids, CLI::ignore_case).description(""))
      ->type_name("cylindrical|cartesian");
  app.add_flag("--full", options.full,
               "Simulate the whole horn, without the two symmetry planes (fdtd with --grid "
               "cartesian only)");
  app.add_option("--out", out_dir, "Output folder (default: <file>.sim beside the file)")
      ->type_name("DIR");
  app.add_option("--threads", threads,
                 "Threads: the engine's (default 2), or with modes the frequencies solved side by "
                 "side (default: one per core)")
      ->check(CLI::PositiveNumber);
  app.add_option("--timesteps", options.timesteps,
                 "Time steps of the run (fdtd only; default: derived from the model's size)")
      ->check(CLI::Range(std::uint64_t{1}, engine_most_timesteps));
  app.add_flag("--keep", options.keep, "Keep the engine's field dumps (fdtd only)");
  app.add_flag("--dry-run", options.dry_run,
               "Write the model and print its size, then stop (fdtd only)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    command.status =
        app.exit(error) == 0 ? CommandLineStatus::answered : CommandLineStatus::printed;
    return command;
  }
  const auto wrong = [&command](std::string detail) {
    command.status = CommandLineStatus::wrong;
    command.detail = std::move(detail);
    return command;
  };
  const auto first_given = [&app](const auto& names) -> const char* {
    for (const char* name : names)
      if (app.count(name) > 0) return name;
    return nullptr;
  };
  if (solver == "modes")
    if (const char* name = first_given(engine_only))
      return wrong(std::string(name) + " applies to --solver fdtd only");
  if (options.full && options.grid != fullwave::Grid::cartesian)
    return wrong("--full applies to --grid cartesian only");
  if (solver == "fdtd")
    if (const char* name = first_given(modes_only))
      return wrong(std::string(name) + " applies to --solver modes only");
  if (!band_text.empty()) {
    options.band_hz = parse_band_text(band_text);
    if (const auto fault = band_fault(band_text, options.band_hz)) return wrong(*fault);
  }
  if (const auto fault = frequency_fault(options.pattern_ghz)) return wrong(*fault);
  options.modes = solver == "modes";
  if (app.count("--points") > 0) options.points = points;
  if (app.count("--threads") > 0) options.threads = threads;
  options.folder = out_dir.empty() ? std::filesystem::path(options.input).replace_extension(".sim")
                                   : std::filesystem::path(out_dir);
  return command;
}

// The horn of the geometry file, as the solvers take it.
struct Horn {
  body::HornBody body;
  fullwave::BodyOfRevolution revolution;  // the engine's; its input waveguide sets the cutoff
  double design_hz = 0;
};

enum class HornStatus {
  ok,
  failed,  // `detail`: the file could not be read, holds no horn or no design frequency
};

struct HornRead {
  HornStatus status = HornStatus::ok;
  std::string detail;
  Horn horn;
};

HornRead read_horn(const std::string& input) {
  const geometry_reader::LoadResult loaded = geometry_reader::load_file(input);
  if (loaded.status == geometry_reader::LoadStatus::unreadable ||
      loaded.status == geometry_reader::LoadStatus::malformed)
    return {HornStatus::failed, loaded.detail, {}};
  const geometry_reader::Horn& horn = loaded.evaluated.horn;
  const body::BodyBuild built = body::build_body(horn);
  if (!built.body)
    return {
        HornStatus::failed, input + ": " + body::no_horn_reason(built.obstacles.front(), horn), {}};
  if (!horn.frequency_hz || !(*horn.frequency_hz > 0))
    return {HornStatus::failed, input + ": the file gives no design frequency", {}};
  const double design_hz = *horn.frequency_hz;
  return {HornStatus::ok,
          {},
          {*built.body, body_to_fullwave::body_of_revolution(*built.body, design_hz), design_hz}};
}

// The band above the input waveguide's cutoff; a raised lower edge is said on standard output.
simulation::Band band_of(const Options& options, const Horn& horn) {
  const simulation::Band band = simulation::choose_band(
      horn.design_hz, fullwave::te11_cutoff_hz(horn.revolution.waveguide_radius_mm),
      options.band_hz);
  if (band.status == simulation::BandStatus::raised) std::cout << "note: " << band.note << '\n';
  return band;
}

std::vector<double> pattern_frequencies(const Options& options, const Horn& horn,
                                        const simulation::Band& band) {
  if (options.pattern_ghz.empty())
    return simulation::default_pattern_frequencies(horn.design_hz, band);
  std::vector<double> hz;
  for (double f : options.pattern_ghz) hz.push_back(f * 1e9);
  return hz;
}

// The result files, then the result lines.
int write_results(const simulation::ModelSummary& model, const simulation::Simulation& simulation,
                  double design_hz) {
  if (const simulation::ResultFiles written = simulation::write_result_files(model, simulation);
      written.status != simulation::ResultFilesStatus::ok)
    return fail(written.detail + ": cannot write the file");
  simulation::write_result_lines(std::cout, model, simulation, design_hz);
  std::cout.flush();
  if (!std::cout) return fail("cannot write the results to standard output");
  return exit_status::ok;
}

int solve_by_mode_matching(const Options& options, const Horn& horn, const simulation::Band& band) {
  on_stop_signals(on_stop_during_solution);
  const simulation::ModesSolution solved = simulation::solve_modes(
      horn.body, {band.min_hz, band.max_hz, pattern_frequencies(options, horn, band),
                  options.points.value_or(simulation::default_modes_points), options.aperture,
                  options.threads.value_or(every_core()), options.outside});
  // From here files are written: a stop no longer finds nothing written.
  on_stop_signals(SIG_DFL);
  if (solved.simulation.status != simulation::SimulationStatus::ok)
    return fail(solved.simulation.detail);
  if (const simulation::FolderCreation created = simulation::create_folder(options.folder);
      created.status != simulation::FolderStatus::ok)
    return fail(created.detail);
  return write_results({options.folder, solved.model}, solved.simulation, horn.design_hz);
}

fullwave::ModelOptions model_options(const Options& options, const Horn& horn,
                                     const simulation::Band& band) {
  fullwave::ModelOptions model;
  model.band_min_hz = band.min_hz;
  model.band_max_hz = band.max_hz;
  model.pattern_frequencies_hz = pattern_frequencies(options, horn, band);
  model.mesh = options.mesh;
  model.timesteps = options.timesteps;
  model.grid = options.grid;
  model.symmetry = options.full ? fullwave::Symmetry::full : fullwave::Symmetry::quarter;
  if (options.points) model.port_frequencies = *options.points;
  return model;
}

// The engine's reports on standard error: a bar redrawn in place on a terminal, else a line each.
simulation::RunSettings run_settings(const Options& options, bool terminal) {
  simulation::RunSettings settings;
  settings.threads = options.threads.value_or(engine_threads);
  settings.keep_dumps = options.keep;
  settings.stop = &stop_requested;
  settings.on_progress = [terminal](const fullwave::EngineProgress& progress) {
    if (terminal)
      std::cerr << '\r' << simulation::progress_text(progress, true) << "\x1b[K" << std::flush;
    else
      std::cerr << simulation::progress_text(progress, false) << '\n';
  };
  return settings;
}

int run_engine(const Options& options, const Horn& horn, const simulation::Band& band) {
  const simulation::WrittenModel model = simulation::prepare_model(
      horn.revolution, model_options(options, horn, band), options.folder);
  if (model.status != simulation::PrepareStatus::ok) return fail(model.detail);
  simulation::write_size_lines(std::cout, model);
  std::cout.flush();
  if (options.dry_run) return exit_status::ok;

  // A stop signal asks the engine to stop, by its process id (it has a process group of its
  // own); what it had done is kept.
  on_stop_signals(on_stop_signal);
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  const simulation::Simulation simulation = simulation::run_simulation(
      model, horn.revolution.aperture_radius_mm, run_settings(options, terminal));
  if (terminal) std::cerr << '\n';
  if (simulation.status == simulation::SimulationStatus::stopped) {
    say(simulation.detail);
    return exit_status::signal_base + stop_signal.load();
  }
  if (simulation.status != simulation::SimulationStatus::ok) return fail(simulation.detail);
  return write_results(simulation::model_summary(model), simulation, horn.design_hz);
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine command = parse_command_line(argc, argv);
  if (command.status == CommandLineStatus::answered) return exit_status::ok;
  if (command.status == CommandLineStatus::printed) return exit_status::failure;
  if (command.status != CommandLineStatus::ok) return fail(command.detail);
  const Options& options = command.options;

  const HornRead read = read_horn(options.input);
  if (read.status != HornStatus::ok) return fail(read.detail);

  const simulation::Band band = band_of(options, read.horn);
  if (band.status == simulation::BandStatus::design_below_cutoff ||
      band.status == simulation::BandStatus::empty)
    return fail(options.input + ": " + band.note);

  return options.modes ? solve_by_mode_matching(options, read.horn, band)
                       : run_engine(options, read.horn, band);
}
