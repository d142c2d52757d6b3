/*
 * Runs the engine as a child process and blocks until it has ended. The child writes its output to
 * engine.log, and the parent polls in a loop: it checks for the exit, passes new log lines to the
 * progress callback on the calling thread, and looks at the stop flag. Once the child is gone, the
 * outcome is decided from the stop request, the log text and the exit status, in that order.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "solvers/fullwave/engine.h"

namespace fullwave {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Also the longest sleep before a stop request or the engine's exit is noticed.
constexpr auto poll_interval = std::chrono::milliseconds(100);
// How long the engine has to end after SIGTERM before SIGKILL follows.
constexpr auto stop_grace = std::chrono::seconds(3);

// The executable as exec would find it, or empty.
fs::path find_executable(const std::string& name) {
  auto runnable = [](const fs::path& p) { return ::access(p.c_str(), X_OK) == 0; };
  // A name with a slash is taken as a path and never searched for on PATH, as in a shell.
  if (name.find('/') != std::string::npos) return runnable(name) ? fs::path(name) : fs::path();
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty PATH entry means the current directory.
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (runnable(candidate)) return candidate;
  }
  return {};
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Feeds each complete new line of the growing log to the progress callback.
class LogFollower {
 public:
  explicit LogFollower(const RunRequest& request, fs::path log)
      : request_(request), in_(std::move(log), std::ios::binary) {}
  void poll() {
    if (!request_.on_progress) return;
    // The previous poll ended at end of file, which leaves the stream's eof and fail bits set;
    // without clearing them no later read would see the text appended since.
    in_.clear();
    std::string piece(4096, '\0');
    while (in_.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in_.gcount() > 0)
      pending_.append(piece.data(), static_cast<std::size_t>(in_.gcount()));
    std::size_t end;
    // A carriage return ends a line too. An unfinished tail stays in `pending_` until the rest of
    // it arrives.
    while ((end = pending_.find_first_of("\r\n")) != std::string::npos) {
      EngineProgress progress;
      progress.timesteps = request_.timesteps;
      if (parse_progress_line(pending_.substr(0, end), progress)) request_.on_progress(progress);
      pending_.erase(0, end + 1);
    }
  }

 private:
  // Held by reference, so the request must outlive the follower.
  const RunRequest& request_;
  std::ifstream in_;
  std::string pending_;
};

}  // namespace

RunResult run_engine(const RunRequest& request) {
  RunResult result;
  result.log = request.folder / "engine.log";
  const fs::path engine = find_executable(request.engine);
  if (engine.empty())
    return {RunStatus::engine_missing,
            "the engine '" + request.engine + "' was not found (Debian package openems)", 0,
            result.log};
  // Truncating keeps errors of an earlier run in the same folder out of the final log scan.
  // Close-on-exec drops this descriptor in the engine, while the copies dup2 makes for stdout and
  // stderr stay open.
  const int log_fd = ::open(result.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (log_fd < 0)
    return {RunStatus::cannot_start,
            "cannot write " + result.log.string() + ": " + std::strerror(errno), 0, result.log};

  const std::string threads = "--numThreads=" + std::to_string(request.threads);
  const std::string engine_text = engine.string();
  // The pointers refer to `engine_text`, `request` and `threads`, which must stay alive until
  // exec. The list is built before the fork so that the child need not allocate memory.
  std::vector<const char*> argv{engine_text.c_str(), request.model_file.c_str(),
                                "--engine=multithreaded", threads.c_str(), nullptr};
  const auto started = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Own process group: a Ctrl-C at the terminal reaches us, and we stop the engine.
    ::setpgid(0, 0);
    // The engine then resolves a relative model file name against the model's folder.
    if (::chdir(request.folder.c_str()) != 0) ::_exit(126);
    ::dup2(log_fd, STDOUT_FILENO);
    ::dup2(log_fd, STDERR_FILENO);
    ::execv(argv[0], const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  ::close(log_fd);
  if (pid < 0)
    return {RunStatus::cannot_start,
            std::string("cannot start the engine: ") + std::strerror(errno), 0, result.log};

  LogFollower follower(request, result.log);
  int status = 0;
  bool stopping = false;
  Clock::time_point stop_sent;
  for (;;) {
    // WNOHANG returns 0 at once while the engine still runs, so the loop goes on to the log and
    // the stop flag.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    follower.poll();
    if (!stopping && request.stop && request.stop->load()) {
      ::kill(pid, SIGTERM);
      stopping = true;
      stop_sent = Clock::now();
    } else if (stopping && Clock::now() - stop_sent > stop_grace) {
      ::kill(pid, SIGKILL);
    }
    std::this_thread::sleep_for(poll_interval);
  }
  // Picks up lines written between the last poll and the exit.
  follower.poll();
  result.wall_seconds = std::chrono::duration<double>(Clock::now() - started).count();

  // After a stop request the exit status and the log no longer matter, since the signal itself
  // makes the engine end abnormally.
  if (stopping) {
    result.status = RunStatus::stopped;
    result.detail = "the engine was stopped";
    return result;
  }
  const std::string error = first_error_line(read_text(result.log));
  // The child exits with 127 when exec fails, and writes nothing; with an error in the log, that
  // error is reported instead.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && error.empty()) {
    result.status = RunStatus::cannot_start;
    result.detail = "cannot run " + engine_text;
  } else if (!error.empty()) {
    result.status = RunStatus::error_in_log;
    result.detail = "the engine reported: " + error;
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result.status = RunStatus::engine_failed;
    result.detail = WIFEXITED(status)
                        ? "the engine exited with status " + std::to_string(WEXITSTATUS(status))
                        : "the engine was killed by signal " + std::to_string(WTERMSIG(status));
  }
  return result;
}

}  // namespace fullwave
