/*
 * Brings a run up and takes it down. start_run prepares the arithmetic, the standard descriptors,
 * the signal handlers and the fallback file names. The endings settle the console, close the files
 * and hand a status to leave, which calls the installed handler and then std::exit. A first
 * console signal is merely recorded, and the run ends when check_interrupt later finds the number;
 * a second one skips all cleanup. Error endings put their single line on standard error after the
 * console's records.
 */
#include "textio/termination.h"

#include <fcntl.h>
#include <fenv.h>
#include <fpu_control.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <string>

#include "textio/channel.h"
#include "textio/channel_numbers.h"
#include "textio/console.h"
#include "textio/files.h"

namespace textio {

namespace {

constexpr std::string_view label = "corrhorn";

struct DiagnosticText {
  Diagnostic diagnostic;
  std::string_view text;
  bool names_channel;  // ", unit N, file NAME" follows the text
};

// diagnostic_line searches this table by value, so the order of rows is free. A diagnostic without
// a row would still print its number, with nothing after the colon.
constexpr std::array<DiagnosticText, 13> diagnostic_texts{{
    {Diagnostic::end_of_file, "end-of-file during read", true},
    {Diagnostic::syntax_error, "list-directed I/O syntax error", true},
    {Diagnostic::conversion_error, "input conversion error", true},
    {Diagnostic::file_not_found, "file not found", false},
    {Diagnostic::access_not_allowed, "access not allowed", false},
    {Diagnostic::too_many_open_files, "too many open files", false},
    {Diagnostic::no_such_device, "no such device", true},
    {Diagnostic::file_name_error, "file name specification error", true},
    {Diagnostic::open_failure, "open failure", true},
    {Diagnostic::write_to_readonly, "write to READONLY file", true},
    {Diagnostic::write_error, "error during write", true},
    {Diagnostic::read_error, "error during read", true},
    {Diagnostic::record_overflow, "output statement overflows record", false},
}};

// One row serves twice: catch_console_events installs the handler for its signal, and
// abort_for_console_event looks up its name for the final line.
struct ConsoleEvent {
  int signal;
  std::string_view name;
};

// Interrupt is control-C, quit stands for control-BREAK, hang-up for the
// console window being closed.
constexpr std::array<ConsoleEvent, 3> console_events{{
    {SIGINT, "control-C"},
    {SIGQUIT, "control-BREAK"},
    {SIGHUP, "window-CLOSE"},
}};

ExitHandler exit_handler = nullptr;

// Runs in signal context, where flushing or closing files is not allowed, so it does no more than
// store a number or call _exit, which skips exit handlers and buffered output.
extern "C" void on_console_event(int signal) {
  // A second event ends the process at once.
  if (detail::pending_console_event != 0) _exit(exit_interrupt_base + signal);
  detail::pending_console_event = signal;
}

[[noreturn]] void leave(int status) {
  if (exit_handler != nullptr) exit_handler(status);
  std::exit(status);
}

// Uses the descriptor directly, outside the console channel. A write may take part of the text, so
// the loop resumes at the first unwritten byte; an error or a zero count drops the rest.
void write_error_line(std::string_view line) {
  std::string text(line);
  text.push_back('\n');
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t wrote = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
}

// The console's pending records come before anything on standard error.
void settle_console() {
  // Completing the line comes first, so that the flush also carries the record it ends.
  detail::complete_console_line();
  flush_console();
}

// Closes every file and the console line, reporting a failed write.
void close_all_checked() {
  for (int unit : {geometry_unit, parameter_unit}) close_file(unit);
  detail::complete_console_line();
  detail::flush_or_fail(detail::console_output());
}

// The run ends with one line on standard error, after the console's records.
[[noreturn]] void end_with_error_line(std::string_view line, int status) {
  // The caller's line must already be complete text here, because the files and their channels are
  // closed before the exit.
  settle_console();
  write_error_line(line);
  detail::close_all_quietly();
  leave(status);
}

void set_floating_point_environment() {
  fesetround(FE_TONEAREST);
  // With traps off, a division by zero or an invalid operation yields an infinity or a NaN instead
  // of raising SIGFPE.
  fedisableexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  fpu_control_t control;
  _FPU_GETCW(control);
  constexpr fpu_control_t all_exceptions_masked =
      _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
  // Extended precision is the setting with both x87 precision bits on, so OR alone selects it
  // whatever the word held before.
  control = static_cast<fpu_control_t>(control | _FPU_EXTENDED | all_exceptions_masked);
  _FPU_SETCW(control);
}

void catch_console_events() {
  struct sigaction action {};
  action.sa_handler = on_console_event;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a waiting read returns to see the event
  for (const ConsoleEvent& event : console_events) sigaction(event.signal, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write, reported
}

// A standard descriptor that is closed is taken by /dev/null, so that no file
// opened later lands on it; a closed output stays unusable.
void guard_standard_descriptors() {
  // Must be read before the loop below, which puts /dev/null on a closed descriptor and so hides
  // that it was closed.
  bool output_closed = fcntl(STDOUT_FILENO, F_GETFD) < 0;
  // open returns the lowest free descriptor. Going upwards from 0, all lower ones are already
  // taken, so each /dev/null lands exactly on the fd being tested.
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (fcntl(fd, F_GETFD) < 0) open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  attach_console(STDIN_FILENO, output_closed ? -1 : STDOUT_FILENO, isatty(STDOUT_FILENO) == 1);
}

}  // namespace

// The descriptors are guarded before the run opens any file of its own; otherwise such a file
// could become standard output.
void start_run(int argc, char** argv) {
  set_floating_point_environment();
  guard_standard_descriptors();
  catch_console_events();
  keep_command_arguments(argc, argv);
}

void end_run_normally() {
  // An interrupt recorded since the last check turns the normal end into an aborted one, with its
  // own status instead of 0.
  check_interrupt();
  close_all_checked();
  leave(exit_normal);
}

void stop_run() {
  detail::write_console_text("Stop - Program terminated.");
  close_all_checked();
  leave(exit_rejected);
}

// The text is shown again after each command, until an empty line returns to the caller. End of
// input does not count as an empty line: it ends the run with diagnostic 24.
void pause_run(std::string_view text) {
  detail::Channel& out = detail::console_output();
  std::string line;
  for (;;) {
    detail::complete_console_line();
    out.output.append(text);
    out.output.push_back('\n');
    // Flushed before waiting, so the text is visible while the read blocks and precedes whatever a
    // command prints.
    detail::flush_or_fail(out);
    if (!detail::read_line(detail::console_input(), line))
      report_severe(Diagnostic::end_of_file, console_input_unit);
    if (line.empty()) return;
    (void)std::system(line.c_str());
  }
}

// For file_not_found the result is "corrhorn: severe (602): file not found"; unit and file name
// are added only for rows that ask for them.
std::string diagnostic_line(Diagnostic diagnostic, int unit, std::string_view file_name) {
  std::string line(label);
  line += ": severe (";
  line += std::to_string(static_cast<int>(diagnostic));
  line += "): ";
  for (const DiagnosticText& entry : diagnostic_texts) {
    if (entry.diagnostic != diagnostic) continue;
    line += entry.text;
    if (entry.names_channel) {
      line += ", unit ";
      line += std::to_string(unit);
      line += ", file ";
      line += file_name;
    }
  }
  return line;
}

int severe_exit_status(Diagnostic diagnostic) {
  // Numbers below 256 come through unchanged, so 24 exits with 24. Larger ones wrap: 600 is 0x258,
  // which leaves 0x58, or 88.
  return static_cast<int>((0xC0000000u + static_cast<unsigned>(diagnostic)) & 0xFFu);
}

void report_severe(Diagnostic diagnostic, int unit) {
  const detail::Channel* channel = detail::find_channel(unit);
  // A unit without a channel is reported with an empty file name.
  report_severe(diagnostic, unit, channel != nullptr ? std::string_view(channel->name) : "");
}

void report_severe(Diagnostic diagnostic, int unit, std::string_view file_name) {
  // file_name may point into a channel. The line is built as a separate string before
  // end_with_error_line closes the files, so the name is not needed afterwards.
  end_with_error_line(diagnostic_line(diagnostic, unit, file_name), severe_exit_status(diagnostic));
}

// The message gets the label in front, as in "corrhorn: length unit choice 7 is not one of 1 to
// 5".
void reject_run(std::string_view message) {
  end_with_error_line(std::string(label) + ": " + std::string(message), exit_rejected);
}

namespace detail {

// volatile sig_atomic_t is the type a signal handler may store to while ordinary code reads it.
volatile std::sig_atomic_t pending_console_event = 0;

// For SIGINT, number 2, the line ends in "due to control-C event" and the status is 128 + 2 = 130.
void abort_for_console_event() {
  int signal = pending_console_event;
  std::string line(label);
  line += ": error (200): program aborting due to ";
  for (const ConsoleEvent& event : console_events)
    if (event.signal == signal) line += event.name;
  line += " event";
  end_with_error_line(line, exit_interrupt_base + signal);
}

}  // namespace detail

// Returns the handler that was in place, so a caller can restore it; null means plain std::exit.
ExitHandler set_exit_handler(ExitHandler handler) {
  ExitHandler previous = exit_handler;
  exit_handler = handler;
  return previous;
}

}  // namespace textio
