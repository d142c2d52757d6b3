/*
 * Checks how file names are completed and how files are opened, written and closed by unit, with
 * the diagnostics that end a run. The name tests work on plain strings and error numbers. The
 * others run inside a temporary directory made current by the fixture, so relative names land
 * there. Calls that are expected to end the program run in a child process, whose exit status and
 * error text are matched, and the parent then inspects the files left behind.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/console_capture.h"
#include "textio/textio.h"

namespace {

using namespace textio;

TEST(FileName, TrimmedAndMadeFull) {
  EXPECT_EQ(trimmed_name("  horn.par  "), "horn.par");
  // The explicit length of 11 keeps the two null characters in the string; trimming has to remove
  // them as well as the blanks.
  EXPECT_EQ(trimmed_name(std::string("out.geo  \0\0", 11)), "out.geo");
  EXPECT_EQ(trimmed_name(std::string(40, ' ')), "");
  EXPECT_EQ(full_path("horn.par", "/home/me"), "/home/me/horn.par");
  EXPECT_EQ(full_path("../x/./y", "/a"), "/a/../x/./y");  // not normalised
  EXPECT_EQ(full_path("/abs/file", "/a"), "/abs/file");
}

TEST(FileName, OperatingSystemReasonsSelectTheDiagnostic) {
  const std::pair<int, Diagnostic> cases[] = {
      {ENOENT, Diagnostic::file_not_found},        {ENOTDIR, Diagnostic::file_not_found},
      {EACCES, Diagnostic::access_not_allowed},    {EISDIR, Diagnostic::access_not_allowed},
      {EMFILE, Diagnostic::too_many_open_files},   {ENFILE, Diagnostic::too_many_open_files},
      {ENXIO, Diagnostic::no_such_device},         {ENODEV, Diagnostic::no_such_device},
      {ENAMETOOLONG, Diagnostic::file_name_error}, {ELOOP, Diagnostic::open_failure},
  };
  for (auto [error, diagnostic] : cases)
    EXPECT_EQ(open_failure_diagnostic(error), diagnostic) << error;
}

// The current directory belongs to the whole process, so it is saved and put back for the tests
// that follow.
class FileOpen : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(saved_); }
  testsupport::TempDir dir_;
  std::filesystem::path saved_;
};

TEST_F(FileOpen, ExistingFileIsCutAtTheFirstWrite) {
  {
    FILE* old = std::fopen("geo.txt", "w");
    std::fputs("an older and longer content\nsecond line\n", old);
    std::fclose(old);
  }
  testsupport::ConsoleCapture console;
  open_file(geometry_unit, "  geo.txt" + std::string(31, ' '));
  // The old content is 28 + 12 = 40 bytes. Finding all of them shows that opening alone does not
  // cut the file.
  EXPECT_EQ(testsupport::read_file(dir_.file("geo.txt")).size(), 40u);  // kept until written
  write_record(geometry_unit, {Literal{"new"}});
  close_file(geometry_unit);
  EXPECT_EQ(testsupport::read_file(dir_.file("geo.txt")), "new\r\n");
}

TEST_F(FileOpen, BlankNamesTakeTheArgumentsInOrderThenAsk) {
  char program[] = "corrhorn", first[] = " first.par ", second[] = "second.geo";
  char* argv[] = {program, first, second};
  // The first entry is the program name and is not used as a file name.
  keep_command_arguments(3, argv);
  // The empty line answers the first question and makes it come again; the second line names the
  // file, with blanks to be trimmed.
  testsupport::ConsoleCapture console("\n  asked.geo\n");
  std::string blank(40, ' ');
  // Arguments go to blank names in the order of the opens, whatever the unit, so swapping these
  // two lines would swap the files.
  open_file(parameter_unit, blank);
  open_file(geometry_unit, blank);
  write_record(geometry_unit, {Literal{"x"}});
  close_file(geometry_unit);
  close_file(parameter_unit);
  EXPECT_TRUE(std::filesystem::exists(dir_.file("first.par")));
  EXPECT_EQ(testsupport::read_file(dir_.file("second.geo")), "x\r\n");
  open_file(geometry_unit, blank);  // no argument left: asked, an empty answer asks again
  close_file(geometry_unit);
  EXPECT_TRUE(std::filesystem::exists(dir_.file("asked.geo")));
  EXPECT_EQ(console.output(),
            "File name missing or blank - please enter file name\r\nUNIT 25? \r\n"
            "File name missing or blank - please enter file name\r\nUNIT 25? \r\n");
  // Kept arguments outlast the test, so they are cleared to stop a later blank name from picking
  // them up.
  keep_command_arguments(0, nullptr);
}

struct OpenFailure {
  const char* name;  // relative to the test directory
  const char* diagnostic;
  int status;
};

TEST_F(FileOpen, FailuresEndTheRunWithTheirDiagnostic) {
  std::filesystem::create_directory(dir_.file("a_directory"));
  // A name of 300 characters exceeds the usual limit of 255 for one path component. The string
  // must outlive the table below, which holds a pointer to its characters.
  const std::string long_name(300, 'n');
  // An exit status keeps the low eight bits of the number: 602 - 512 = 90 and 600 - 512 = 88,
  // while 43 passes unchanged.
  const OpenFailure cases[] = {
      {"missing/geo.txt", "corrhorn: severe \\(602\\): file not found\n", 90},
      {"a_directory", "corrhorn: severe \\(600\\): access not allowed\n", 88},
      {long_name.c_str(), "severe \\(43\\): file name specification error, unit 25, file /", 43},
  };
  for (const OpenFailure& c : cases) {
    EXPECT_EXIT(open_file(geometry_unit, c.name), testing::ExitedWithCode(c.status), c.diagnostic)
        << c.name;
  }
  // A failed open must not create the directory that was absent.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("missing")));
}

TEST_F(FileOpen, MissingParameterFileIsCreatedAndEndsAtTheFirstRead) {
  std::string path = dir_.file("new.par");
  EXPECT_EXIT(
      {
        open_file(parameter_unit, "new.par");
        float radius = 0;
        read_values(parameter_unit, {&radius});
      },
      testing::ExitedWithCode(24),
      "^corrhorn: severe \\(24\\): end-of-file during read, unit 50, file " + path + "\n$");
  // The open in the child creates the empty file, so the run fails at the read and not at the
  // open.
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(FileOpen, FailedWriteEndsTheRunWith38) {
  // Writes to the Linux device /dev/full fail for lack of space. Buffered output may meet that
  // error as late as the close, so the close belongs inside the checked statement.
  EXPECT_EXIT(
      {
        open_file(geometry_unit, "/dev/full");
        write_record(geometry_unit, {Literal{"lost"}});
        close_file(geometry_unit);
      },
      testing::ExitedWithCode(38), "severe \\(38\\): error during write, unit 25, file /dev/full");
}

}  // namespace
