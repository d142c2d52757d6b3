/*
 * Runs code that would normally end the process and hands its exit status back instead. A
 * ScriptedConsole must be alive before run_to_end starts a body that reads the console. The exit
 * handler throws, the body unwinds, and run_to_end catches the status.
 */
#include "fuzz/harness.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

#include "textio/channel_numbers.h"
#include "textio/console.h"
#include "textio/files.h"
#include "textio/termination.h"

namespace fuzzing {

namespace {

struct RunEnded {
  int status;
};

[[noreturn]] void throw_run_ended(int status) { throw RunEnded{status}; }

}  // namespace

ScriptedConsole::ScriptedConsole(std::string_view input)
    : input_fd_(memfd_create("fuzz-console", 0)), output_fd_(open("/dev/null", O_WRONLY)) {
  if (input_fd_ < 0 || output_fd_ < 0) std::abort();
  if (!input.empty() &&
      write(input_fd_, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    std::abort();
  // Writing left the offset at the end; reading has to start at the first byte.
  lseek(input_fd_, 0, SEEK_SET);
  textio::attach_console(input_fd_, output_fd_, false);
}

ScriptedConsole::~ScriptedConsole() {
  textio::attach_console(STDIN_FILENO, STDOUT_FILENO, false);
  close(input_fd_);
  close(output_fd_);
}

int run_to_end(const std::function<void()>& body) {
  textio::set_exit_handler(throw_run_ended);
  int status = -1;
  try {
    body();
    textio::close_file(textio::geometry_unit);
    textio::close_file(textio::parameter_unit);
  } catch (const RunEnded& ended) {
    status = ended.status;
  }
  // Set on both paths, so the next run starts on console input whatever this one selected.
  INPUTL = textio::console_input_unit;
  return status;
}

}  // namespace fuzzing
