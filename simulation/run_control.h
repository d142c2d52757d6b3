// What a companion program's main shares: the signals that stop a run, the cores it may use, and
// its messages on standard error.
#pragma once

#include <csignal>
#include <string>
#include <string_view>

namespace simulation {

// The signals that stop a run: Ctrl-C, `kill` or a batch scheduler, and a closed terminal or
// SSH session.
inline constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};

// `handler` (or SIG_DFL) for every stop signal.
void on_stop_signals(void (*handler)(int));

// One thread a core, at least one: hardware_concurrency() may not know, and then says 0.
int every_core();

// "PROGRAM: MESSAGE" on standard error.
void say(std::string_view program, const std::string& message);

// What was printed reached standard output; told when it did not (a full disk, a closed pipe).
bool standard_output_written(std::string_view program);

}  // namespace simulation
