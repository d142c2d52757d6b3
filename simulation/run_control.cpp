/*
 * Small wrappers over signal handling, the thread count and the standard streams, with no state of
 * their own; the output check reports its failure through `say`.
 */
#include "simulation/run_control.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <thread>

namespace simulation {

void on_stop_signals(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int signal : stop_signals) sigaction(signal, &action, nullptr);
}

int every_core() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void say(std::string_view program, const std::string& message) {
  std::cerr << program << ": " << message << '\n';
}

bool standard_output_written(std::string_view program) {
  // Buffered text may fail only when it is flushed, so the stream's state is tested after this.
  std::cout.flush();
  if (std::cout) return true;
  say(program, std::string("cannot write to standard output: ") + std::strerror(errno));
  return false;
}

}  // namespace simulation
