// How a run ends: normally, by the plain stop, by a severe diagnostic, by a
// rejected design value or by a console interrupt. The one place that exits.
#pragma once

#include <csignal>
#include <string>
#include <string_view>

namespace textio {

enum class Diagnostic {
  open_failure = 30,
  write_error = 38,
  read_error = 39,
  no_such_device = 42,
  file_name_error = 43,
  write_to_readonly = 47,
  end_of_file = 24,
  syntax_error = 59,
  conversion_error = 64,
  record_overflow = 66,
  access_not_allowed = 600,
  file_not_found = 602,
  too_many_open_files = 603,
};

// Exit statuses other than a severe diagnostic's.
inline constexpr int exit_normal = 0;
inline constexpr int exit_rejected = 1;          // plain stop, or a rejected design value
inline constexpr int exit_interrupt_base = 128;  // plus the signal number

// Start of the run: floating-point control, interrupt handlers, console
// channels, and the command-line arguments kept as fallback file names.
void start_run(int argc, char** argv);

// Closes every open file, completes an open console line, exits with 0.
[[noreturn]] void end_run_normally();

// Writes "Stop - Program terminated." and ends the run with status 1.
[[noreturn]] void stop_run();

// Shows the text and waits for an empty line; other lines run as commands.
void pause_run(std::string_view text);

// Writes the severe diagnostic for the channel, closes every file, exits.
[[noreturn]] void report_severe(Diagnostic diagnostic, int unit);
[[noreturn]] void report_severe(Diagnostic diagnostic, int unit, std::string_view file_name);

// A design value that cannot be used: one line on standard error, status 1.
[[noreturn]] void reject_run(std::string_view message);

// The diagnostic line as written to standard error, without its line end.
std::string diagnostic_line(Diagnostic diagnostic, int unit, std::string_view file_name);

// Exit status of a severe diagnostic: low 8 bits of 0xC0000000 + number.
int severe_exit_status(Diagnostic diagnostic);

namespace detail {
extern volatile std::sig_atomic_t pending_console_event;  // signal number, or 0
[[noreturn]] void abort_for_console_event();
}  // namespace detail

// Ends the run now if a console interrupt has arrived.
inline void check_interrupt() {
  if (detail::pending_console_event != 0) detail::abort_for_console_event();
}

// The process ends through one routine. A harness that drives the system
// in-process may install a handler that does not return (it throws or jumps);
// a handler that returns is followed by the process exit.
using ExitHandler = void (*)(int status);
ExitHandler set_exit_handler(ExitHandler handler);

}  // namespace textio
