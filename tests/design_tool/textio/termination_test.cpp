/*
 * Checks the ways a run can end or pause: severe diagnostics, the stop record, a normal end, a
 * rejected value, a pause and an interrupt. Calls that exit run inside EXPECT_EXIT in a child
 * process, and what they leave in files is read back by the parent afterwards. Console output goes
 * to the descriptor given to attach_console or to a ConsoleCapture, so one of these has to be set
 * up before the first record is written.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>

#include "support/console_capture.h"
#include "textio/textio.h"

namespace {

using namespace textio;

TEST(SevereDiagnostic, StatusIsTheLowByteOfTheNumberedCode) {
  // An exit status keeps only eight bits: too_many_open_files is number 603, and 603 - 2 * 256 =
  // 91.
  const std::pair<Diagnostic, int> cases[] = {
      {Diagnostic::end_of_file, 24},        {Diagnostic::syntax_error, 59},
      {Diagnostic::conversion_error, 64},   {Diagnostic::file_not_found, 90},
      {Diagnostic::access_not_allowed, 88}, {Diagnostic::too_many_open_files, 91},
      {Diagnostic::no_such_device, 42},     {Diagnostic::file_name_error, 43},
      {Diagnostic::open_failure, 30},       {Diagnostic::write_to_readonly, 47},
      {Diagnostic::read_error, 39},         {Diagnostic::write_error, 38},
  };
  for (auto [diagnostic, status] : cases) EXPECT_EQ(severe_exit_status(diagnostic), status);
  EXPECT_EQ(diagnostic_line(Diagnostic::end_of_file, 50, "/tmp/horn.par"),
            "corrhorn: severe (24): end-of-file during read, unit 50, file /tmp/horn.par");
  // Unit 25 and "/x" are passed but don't appear, as this message stands without a unit and file.
  EXPECT_EQ(diagnostic_line(Diagnostic::too_many_open_files, 25, "/x"),
            "corrhorn: severe (603): too many open files");
}

TEST(RunEndDeathTest, ConsoleShowsTheStopRecord) {
  // The stop record is checked through a real descriptor the child writes.
  testsupport::TempDir dir;
  for (bool terminal : {false, true}) {
    std::string path = dir.file(terminal ? "terminal" : "redirected");
    EXPECT_EXIT(
        {
          FILE* out = std::fopen(path.c_str(), "w");
          attach_console(STDIN_FILENO, fileno(out), terminal);
          write_record(console_output_unit, {Literal{" Aperture radius (wavelengths) =  0.0000"}});
          stop_run();
        },
        testing::ExitedWithCode(1), "");
    // The terminal takes the leading blank of the aperture record as spacing and drops it, while
    // redirected output keeps it and ends records with CR LF. The stop record shows its first
    // letter in both modes.
    EXPECT_EQ(testsupport::read_file(path),
              terminal
                  ? "Aperture radius (wavelengths) =  0.0000\nStop - Program terminated.\n"
                  : " Aperture radius (wavelengths) =  0.0000\r\nStop - Program terminated.\r\n");
  }
}

TEST(RunEndDeathTest, NormalEndClosesFilesAndCompletesTheLine) {
  testsupport::TempDir dir;
  std::string console_path = dir.file("console");
  std::string geometry_path = dir.file("geo");
  EXPECT_EXIT(
      {
        FILE* out = std::fopen(console_path.c_str(), "w");
        attach_console(STDIN_FILENO, fileno(out), true);
        write_record(console_output_unit, {Literal{" Prompt? "}, KeepLineOpen{}});
        open_file(geometry_unit, geometry_path);
        write_record(geometry_unit, {Literal{"kept"}});
        end_run_normally();
      },
      testing::ExitedWithCode(0), "");
  // The prompt left its line open, so the normal end adds the one newline. The geometry file keeps
  // the first character of its record and gets CR LF even though the console is a terminal.
  EXPECT_EQ(testsupport::read_file(console_path), "Prompt? \n");
  EXPECT_EQ(testsupport::read_file(geometry_path), "kept\r\n");
}

TEST(RunEndDeathTest, RejectedValueIsOneLineAndStatusOne) {
  EXPECT_EXIT(reject_run("length unit choice 7 is not one of 1 to 5"), testing::ExitedWithCode(1),
              "^corrhorn: length unit choice 7 is not one of 1 to 5\n$");
}

TEST(Pause, EmptyLineResumesOtherLinesRunAsCommands) {
  testsupport::TempDir dir;
  std::string marker = dir.file("ran");
  testsupport::ConsoleCapture console("touch " + marker + "\n\nafter\n");
  // The message shows twice, once before the touch command and once before the empty line that
  // resumes the run.
  pause_run("bad xa input in splint");
  EXPECT_TRUE(std::filesystem::exists(marker));
  EXPECT_EQ(console.output(), "bad xa input in splint\nbad xa input in splint\n");
}

TEST(PauseDeathTest, EndOfInputEndsTheRunWith24) {
  EXPECT_EXIT(
      {
        testsupport::ConsoleCapture console("");
        pause_run("bad xa input in splint");
      },
      testing::ExitedWithCode(24),
      "severe \\(24\\): end-of-file during read, unit 5, file CONIN\\$");
}

struct InterruptCase {
  int signal;
  const char* event;
};

TEST(InterruptDeathTest, ConsoleEventsAbortWithStatus128PlusSignal) {
  const InterruptCase cases[] = {
      {SIGINT, "control-C"}, {SIGQUIT, "control-BREAK"}, {SIGHUP, "window-CLOSE"}};
  // start_run has to precede raise: under the default action the signal itself would kill the
  // child, and ExitedWithCode accepts only a normal exit. SIGINT is 2, so its status is 130.
  for (const InterruptCase& c : cases) {
    EXPECT_EXIT(
        {
          char program[] = "corrhorn";
          char* argv[] = {program};
          start_run(1, argv);
          raise(c.signal);
          check_interrupt();
        },
        testing::ExitedWithCode(128 + c.signal),
        std::string("^corrhorn: error \\(200\\): program aborting due to ") + c.event +
            " event\n$");
  }
}

TEST(FloatingPoint, ExceptionsNeverStopTheRun) {
  char program[] = "corrhorn";
  char* argv[] = {program};
  start_run(1, argv);
  // volatile keeps the compiler from folding the operations below, so they execute at run time
  // with the floating-point settings start_run left.
  volatile float zero = 0.0f;
  volatile float huge = 3e38f;
  EXPECT_TRUE(std::isinf(1.0f / zero));
  EXPECT_TRUE(std::isnan(zero / zero));
  EXPECT_TRUE(std::isinf(huge * 10.0f));
  // The product is about 1e-60, far below the smallest float, so it underflows to zero.
  EXPECT_EQ(1e-30f * static_cast<float>(1e-30f * zero + 1e-30f), 0.0f);
  // start_run ran in the test process itself here, not in a child, so the default signal actions
  // are put back for whatever runs next.
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
}

}  // namespace
