/*
 * Exercises whole-file writing on a real file system: each test works in a folder of its own and
 * compares both the text left in the target and the number of entries in the folder, which reveals
 * a stray temporary. Failures are provoked with real obstacles, namely a directory in the target's
 * place, an absent folder and a file-size limit, so the expected messages carry the system's own
 * wording.
 */
#include "common/file_output/file_output.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only the named files: no temporary left beside them.
std::size_t entries_in(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

class FileOutput : public ::testing::Test {
 protected:
  // The process id and test name keep tests running at the same time apart; removing the folder
  // first clears what an interrupted run with the same id left.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("file_output_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(FileOutput, WritesAndReplacesWholeLeavingNoTemporary) {
  const fs::path file = folder_ / "summary.json";
  ASSERT_TRUE(file_output::write_file(file, [](std::ostream& out) { out << "first\n"; }).ok());
  ASSERT_TRUE(file_output::write_file(file, [](std::ostream& out) { out << "second\n"; }).ok());
  EXPECT_EQ(read_text(file), "second\n");
  EXPECT_EQ(entries_in(folder_), 1u);
}

// The rename is the last step that can fail: its temporary goes too.
TEST_F(FileOutput, ATargetThatCannotBeReplacedSaysTheSystemsReasonAndLeavesNoTemporary) {
  const fs::path file = folder_ / "s11.csv";
  // A file cannot be renamed over a directory. This directory is also the single entry counted at
  // the end.
  fs::create_directories(file / "inside");
  const file_output::FileWrite written =
      file_output::write_file(file, [](std::ostream& out) { out << "lost\n"; });
  EXPECT_EQ(written.status, file_output::WriteStatus::failed);
  EXPECT_EQ(written.detail, file.string() + ": cannot write the file: Is a directory");
  EXPECT_EQ(entries_in(folder_), 1u);
}

TEST_F(FileOutput, MissingFolderIsAFailureNotACrash) {
  const file_output::FileWrite written =
      file_output::write_file(folder_ / "absent" / "a.csv", [](std::ostream& out) { out << "x"; });
  EXPECT_EQ(written.detail, (folder_ / "absent" / "a.csv").string() +
                                ": cannot write the file: No such file or directory");
}

// A full disk, as a file-size limit (in a child process): the write stops short, the earlier file
// stays whole and no truncated temporary is left.
bool short_write_leaves_earlier_file(const fs::path& folder, const fs::path& file) {
  // By default this signal ends the process; ignored, it lets the write fail with an error that
  // can be reported.
  std::signal(SIGXFSZ, SIG_IGN);
  // The 100000 characters written below go well past these 4096 bytes, while the earlier "kept"
  // file is far under them.
  const rlimit limit{4096, 4096};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const file_output::FileWrite written =
      file_output::write_file(file, [](std::ostream& out) { out << std::string(100000, 'x'); });
  return !written.ok() &&
         written.detail == file.string() + ": cannot write the file: File too large" &&
         read_text(file) == "kept\n" && entries_in(folder) == 1;
}

TEST_F(FileOutput, AShortWriteKeepsTheEarlierFileAndLeavesNoPartOfTheNewOne) {
  const fs::path file = folder_ / "pattern.csv";
  ASSERT_TRUE(file_output::write_file(file, [](std::ostream& out) { out << "kept\n"; }).ok());
  // The limit and the ignored signal stay in the child process, whose exit code 0 carries the
  // result true back to the test.
  EXPECT_EXIT(std::exit(short_write_leaves_earlier_file(folder_, file) ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

TEST_F(FileOutput, CommitMovesATemporaryWrittenByAnotherWriter) {
  const fs::path file = folder_ / "horn.step";
  const fs::path temporary = file_output::temporary_path(file);
  // Being in the target's own folder keeps the rename within one file system.
  EXPECT_EQ(temporary.parent_path(), folder_);
  std::ofstream(temporary) << "solid\n";
  ASSERT_TRUE(file_output::commit(temporary, file).ok());
  EXPECT_EQ(read_text(file), "solid\n");
  EXPECT_FALSE(fs::exists(temporary));
}

}  // namespace
