// Fuzzing support: runs text-layer and dialogue code in-process, where the
// end of a run (a diagnostic, a stop, the normal end) is observed instead of
// ending the process.
#pragma once

#include <functional>
#include <string_view>

namespace fuzzing {

// Console input from the given bytes, console output discarded.
class ScriptedConsole {
 public:
  explicit ScriptedConsole(std::string_view input);
  ~ScriptedConsole();
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

 private:
  int input_fd_;
  int output_fd_;
};

// Runs `body`; returns the exit status when the run ended inside it, or -1
// when `body` returned. Files left open are closed either way.
int run_to_end(const std::function<void()>& body);

}  // namespace fuzzing
