#pragma once

// The engine run: openEMS as a child process on a written model, its progress read from the
// log as it grows, the errors it reports, and how its energy rings down.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fullwave {

struct EngineProgress {
  std::uint64_t timestep = 0;
  std::uint64_t timesteps = 0;
  double energy_db = 0;  // energy decay reported by the engine, dB (0 before the first report)
  double elapsed_s = 0;
};

enum class RunStatus {
  ok,
  engine_missing,  // the executable was not found
  cannot_start,    // fork, exec or the log file failed
  engine_failed,   // non-zero exit or killed by a signal we did not send
  error_in_log,    // the engine reported an error and exited 0 anyway
  stopped,         // a stop was requested; the engine was killed
};

struct RunRequest {
  std::filesystem::path folder;  // holds the model; the engine writes here
  std::string model_file = "model.xml";
  std::string engine = "openEMS";  // looked up on PATH unless it holds a '/'
  int threads = 2;
  std::uint64_t timesteps = 0;  // for the progress figures
  const std::atomic<bool>* stop = nullptr;
  std::function<void(const EngineProgress&)> on_progress;
};

struct RunResult {
  RunStatus status = RunStatus::ok;
  std::string detail;
  double wall_seconds = 0;
  std::filesystem::path log;
};

RunResult run_engine(const RunRequest& request);

// The time step at which the energy of the reports' ring-down would reach `target_db`, from
// its rate over the later reports, two significant figures; 0 when it does not decay.
std::uint64_t steps_to_reach(const std::vector<EngineProgress>& reports, double target_db);

// One line of the engine's output: progress figures if it is a progress report.
bool parse_progress_line(const std::string& line, EngineProgress& progress);
// The first line of an engine log that reports an error, or empty.
std::string first_error_line(const std::string& log_text);

}  // namespace fullwave
