// corrhorn-simulate: simulates the horn of a geometry file with the openEMS engine, or solves it
// by mode matching, and reports its match across the band and its radiation patterns.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/exit_status/exit_status.h"
#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "simulation/band.h"
#include "simulation/command_line.h"
#include "simulation/engine_run.h"
#include "simulation/model_summary.h"
#include "simulation/modes_solution.h"
#include "simulation/output_folder.h"
#include "simulation/prepare_model.h"
#include "simulation/progress_line.h"
#include "simulation/result_files.h"
#include "simulation/result_lines.h"
#include "simulation/result_page.h"
#include "simulation/run_control.h"
#include "solvers/body_to_fullwave/body_to_fullwave.h"
#include "solvers/fullwave/model_plan.h"

namespace {

using simulation::Options;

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

using simulation::every_core;
using simulation::on_stop_signals;

constexpr std::string_view program = "corrhorn-simulate";

void say(const std::string& message) { simulation::say(program, message); }

int fail(const std::string& message) {
  say(message);
  return exit_status::failure;
}

bool standard_output_written() { return simulation::standard_output_written(program); }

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

// The files of an earlier run removed from the output folder, said on standard output.
void note_removed(const std::filesystem::path& folder, int removed) {
  if (removed > 0) std::cout << "note: " << simulation::removed_note(folder, removed) << '\n';
}

// What produced the results, for summary.json.
simulation::RunRecord run_record(const Options& options, const Horn& horn,
                                 const simulation::Band& band, int threads) {
  return {options, horn.design_hz, band.min_hz, band.max_hz, threads};
}

// The result files, then the result lines.
int write_results(const simulation::ModelSummary& model, const simulation::Simulation& simulation,
                  double design_hz) {
  simulation::ResultFiles written = simulation::write_result_files(model, simulation);
  // The page last, showing the files written before it.
  if (written.status == simulation::ResultFilesStatus::ok)
    if (const file_output::FileWrite page = simulation::write_result_page(
            {model.folder, model.run.options.input, simulation::pattern_stems(simulation)});
        !page.ok())
      written = {simulation::ResultFilesStatus::unwritable, page.detail};
  // The figures are printed even when a file failed: a finished run is not lost.
  simulation::write_result_lines(std::cout, model, simulation, design_hz);
  const bool printed = standard_output_written();
  if (written.status == simulation::ResultFilesStatus::unwritable) return fail(written.detail);
  if (written.status == simulation::ResultFilesStatus::chart_refused)
    return fail("cannot draw the plots: " + written.detail);
  return printed ? exit_status::ok : exit_status::failure;
}

int solve_by_mode_matching(const Options& options, const Horn& horn, const simulation::Band& band) {
  if (const simulation::FolderCheck checked = simulation::check_folder(options.folder);
      checked.status != simulation::FolderStatus::ok)
    return fail(checked.detail);
  on_stop_signals(on_stop_during_solution);
  simulation::ModesRequest request{band.min_hz,
                                   band.max_hz,
                                   pattern_frequencies(options, horn, band),
                                   options.points.value_or(simulation::default_modes_points),
                                   options.aperture,
                                   options.threads.value_or(every_core()),
                                   options.outside};
  // A run past two seconds reports on standard error: a bar on a terminal, else a few lines.
  simulation::ModesProgressLine progress(std::cerr, ::isatty(STDERR_FILENO) == 1);
  const auto start = std::chrono::steady_clock::now();
  request.band_patterns = simulation::default_band_patterns;
  if (options.s11_tolerance) request.s11_interpolation = *options.s11_tolerance;
  request.report = [&progress, start](const modes::Progress& p) {
    progress.report(
        p, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  };
  const simulation::ModesSolution solved = simulation::solve_modes(horn.body, request);
  progress.finish();
  // From here files are written: a stop no longer finds nothing written.
  on_stop_signals(SIG_DFL);
  if (solved.simulation.status == simulation::SimulationStatus::horn_refused)
    return fail(options.input + ": " + solved.simulation.detail);
  if (solved.simulation.status != simulation::SimulationStatus::ok)
    return fail(solved.simulation.detail);
  const simulation::FolderCheck opened = simulation::open_folder(options.folder);
  note_removed(options.folder, opened.removed);
  if (opened.status != simulation::FolderStatus::ok) return fail(opened.detail);
  return write_results(
      {options.folder, solved.model, run_record(options, horn, band, request.threads)},
      solved.simulation, horn.design_hz);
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
  settings.threads = options.threads.value_or(simulation::default_engine_threads);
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
  note_removed(options.folder, model.removed_files);
  if (model.status != simulation::PrepareStatus::ok) return fail(model.detail);
  simulation::write_size_lines(std::cout, model);
  if (!standard_output_written()) return exit_status::failure;
  if (options.dry_run) return exit_status::ok;

  // A stop signal asks the engine to stop, by its process id (it has a process group of its
  // own); what it had done is kept.
  on_stop_signals(on_stop_signal);
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  const simulation::RunSettings settings = run_settings(options, terminal);
  const simulation::Simulation simulation =
      simulation::run_simulation(model, horn.revolution.aperture_radius_mm, settings);
  if (terminal) std::cerr << '\n';
  if (simulation.status == simulation::SimulationStatus::stopped) {
    say(simulation.detail);
    return exit_status::signal_base + stop_signal.load();
  }
  if (simulation.status != simulation::SimulationStatus::ok) return fail(simulation.detail);
  simulation::ModelSummary summary = simulation::model_summary(model);
  summary.run = run_record(options, horn, band, settings.threads);
  return write_results(summary, simulation, horn.design_hz);
}

}  // namespace

int main(int argc, char** argv) {
  const simulation::CommandLine command = simulation::parse_command_line(argc, argv);
  if (command.status == simulation::CommandLineStatus::answered) {
    std::cout << command.text;
    return standard_output_written() ? exit_status::ok : exit_status::failure;
  }
  if (command.status == simulation::CommandLineStatus::wrong) return fail(command.text);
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
