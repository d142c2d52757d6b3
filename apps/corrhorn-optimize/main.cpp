// corrhorn-optimize: searches corrhorn's answers for the horn that best meets an engineer's
// requirements, and writes that horn's parameter file, geometry file and results.

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <string_view>

#include "common/exit_status/exit_status.h"
#include "common/number_text/number_text.h"
#include "optimize/candidate.h"
#include "optimize/choice.h"
#include "optimize/command_line.h"
#include "optimize/result_files.h"
#include "optimize/result_lines.h"
#include "optimize/search.h"
#include "optimize/verify.h"
#include "simulation/command_line.h"
#include "simulation/output_folder.h"
#include "simulation/progress_line.h"
#include "simulation/result_lines.h"
#include "simulation/run_control.h"

namespace {

// Shared by the signal handler, the search and the --verify engine run, the last two through a
// pointer. Nothing here clears it, so a stop that comes late in the search still holds when a
// later step looks at it.
std::atomic<bool> stop_requested{false};
std::atomic<int> stop_signal{0};  // the one that arrived, 0 while none has

// Touches only the two atomics, as little else may be done in a signal handler. The number is
// stored before the flag, so code that sees the flag set also finds the signal that main adds to
// the exit status: SIGINT, 2, gives signal_base + 2.
extern "C" void on_stop_signal(int signal) {
  stop_signal.store(signal);
  stop_requested.store(true);
}

using simulation::every_core;
using simulation::on_stop_signals;

constexpr std::string_view program = "corrhorn-optimize";

void say(const std::string& message) { simulation::say(program, message); }

int fail(const std::string& message) {
  say(message);
  return exit_status::failure;
}

bool standard_output_written() { return simulation::standard_output_written(program); }

// A negative left_s means there is no estimate, and is put in words instead of seconds.
std::string progress_text(const optimize::SearchProgress& p) {
  return std::to_string(p.evaluated) + " designs solved, " + p.best + ", " +
         (p.left_s < 0 ? std::string("time left unknown")
                       : number_text::fixed(p.left_s, 0) + " s left");
}

// The engine's reports on standard error, for --verify.
void show_engine_progress(const fullwave::EngineProgress& progress) {
  std::cerr << simulation::progress_text(progress, false) << '\n';
}

// Reads the geometry file back from the output folder, so the search's files must be written
// before this is called. The status follows checked.ok alone: a difference between the two
// solutions is printed but does not change it.
int verify(const optimize::Options& options, const optimize::ChosenSolution& chosen) {
  // Ends with std::endl to flush, so the notice shows before the long run starts.
  std::cout << "verify: the chosen horn by the openEMS engine on its "
            << simulation::mesh_name(options.verify_mesh) << " mesh (minutes to hours)"
            << std::endl;
  // The engine's threads as corrhorn-simulate takes them: --threads, else its default.
  const optimize::Verification checked = optimize::verify(
      options.folder / optimize::geometry_file_name, options.requirements, options.verify_mesh,
      options.threads.value_or(simulation::default_engine_threads), &stop_requested,
      show_engine_progress);
  if (!checked.ok) return fail("--verify: " + checked.detail);
  optimize::write_comparison_lines(std::cout, chosen.simulation, checked.engine);
  return exit_status::ok;
}

}  // namespace

int main(int argc, char** argv) {
  const optimize::CommandLine command = optimize::parse_command_line(argc, argv);
  if (command.status == optimize::CommandLineStatus::answered) {
    std::cout << command.text;
    return standard_output_written() ? exit_status::ok : exit_status::failure;
  }
  if (command.status == optimize::CommandLineStatus::wrong) return fail(command.text);
  const optimize::Options& options = command.options;
  const optimize::Requirements& requirements = options.requirements;
  // Checked before the search, so that an unusable folder is refused before any solving time is
  // spent.
  if (const simulation::FolderCheck checked =
          simulation::check_folder(options.folder, optimize::folder_owner());
      checked.status != simulation::FolderStatus::ok)
    return fail(checked.detail);

  // A stop ends the search; the best design found so far is written.
  on_stop_signals(on_stop_signal);
  // Used for the search and for solving the chosen horn; verify has its own default when --threads
  // is absent.
  const int threads = options.threads.value_or(every_core());
  simulation::ProgressLine progress(std::cerr, ::isatty(STDERR_FILENO) == 1);
  optimize::SearchSettings settings;
  settings.budget = options.budget;
  settings.seed = options.seed;
  settings.threads = threads;
  settings.stop = &stop_requested;
  // Holds progress by reference, so progress must outlive the search.
  settings.report = [&progress](const optimize::SearchProgress& p) {
    progress.report(p.done, progress_text(p), p.elapsed_s, p.done >= 1);
  };
  optimize::SearchResult result = optimize::search(requirements, options.bounds, settings);
  progress.finish();
  // Only a failed search ends here; a stopped one goes on with the candidates it has.
  if (result.end == optimize::SearchEnd::failed) return fail(result.detail);
  const optimize::GeometryWriter writer;
  const optimize::Choice choice = optimize::choose_in_full(result.candidates, requirements, writer);
  // Without a chosen design the folder is never opened, so files of an earlier run stay. A stop
  // takes precedence over not_met.
  if (!choice.chosen) {
    optimize::write_result_lines(std::cout, result, choice, requirements);
    if (!standard_output_written()) return exit_status::failure;
    if (result.end == optimize::SearchEnd::stopped)
      return exit_status::signal_base + stop_signal.load();
    say("no design within the bounds could be solved: nothing was written");
    return exit_status::not_met;
  }

  const simulation::FolderCheck opened =
      simulation::open_folder(options.folder, optimize::folder_owner());
  // Told before the status is checked, so removed files are reported even when opening then fails.
  if (opened.removed > 0)
    std::cout << "note: " << simulation::removed_note(options.folder, opened.removed) << '\n';
  if (opened.status != simulation::FolderStatus::ok) return fail(opened.detail);
  const std::vector<std::size_t> front = optimize::trade_off_front(result.candidates, requirements);
  // A reference into result.candidates, at the index the choice gives: the list must not change
  // while it is in use.
  const optimize::Answers& answers = result.candidates[*choice.chosen].answers;
  if (const optimize::FilesWritten written = optimize::write_search_files(
          options.folder, result.candidates, front, answers, writer, requirements);
      !written.ok)
    return fail(written.detail);
  const optimize::ChosenSolution chosen =
      optimize::solve_chosen(options.folder, requirements, threads);
  if (!chosen.ok) return fail(chosen.detail);
  // A failure is held until the figures are printed, so a solved horn's results still reach
  // standard output.
  const optimize::FilesWritten results = optimize::write_chosen_results(chosen);

  optimize::write_result_lines(std::cout, result, choice, requirements);
  std::cout << "trade-off front: " << front.size() << " designs\n";
  simulation::write_result_lines(std::cout, chosen.summary, chosen.simulation, chosen.design_hz);
  if (!standard_output_written()) return exit_status::failure;
  if (!results.ok) return fail(results.detail);
  // A stopped run keeps its files but skips verification, and its status hides whether the
  // requirements were met.
  if (result.end == optimize::SearchEnd::stopped)
    return exit_status::signal_base + stop_signal.load();
  if (options.verify)
    if (const int status = verify(options, chosen); status != exit_status::ok) return status;
  // Checked again because verify prints comparison lines after the earlier check.
  if (!standard_output_written()) return exit_status::failure;
  return choice.all_met ? exit_status::ok : exit_status::not_met;
}
