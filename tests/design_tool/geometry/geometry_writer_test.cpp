/*
 * Runs the geometry writer on fixed designs and compares the file it writes, byte for byte, with
 * golden files. The fixture holds one design whose file name points into a temporary directory; a
 * test loads a row of the design table into it, captures the console and reads the file back. Most
 * tests go through the dialogue, which asks the exterior question, while one calls the open and
 * write steps itself, in that order, with the choice already set. The file mode tests supply the
 * answer as parameter text, and the last of them lets the run exit for want of one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "design/design.h"
#include "dialogue/dialogue.h"
#include "geometry/geometry_writer.h"
#include "support/console_capture.h"
#include "support/parameter_file.h"
#include "textio/channel_numbers.h"
#include "textio/files.h"
#include "textio/termination.h"

namespace {

using testsupport::ConsoleCapture;
using testsupport::read_file;

struct Design {
  std::string_view golden;  // file under the golden folder
  std::string_view answer;  // to " Add horn exterior? "
  // The value the answer must leave in the design: 1 for the accepted forms, -1 for no and 0 for
  // ok. The no and ok rows share a golden file, so -1 and 0 must write the same geometry.
  std::int32_t add_exterior;
  std::string_view unit_name;
  std::int32_t nslot;
  float rad_out, design_wl, flare_deg, ridge, in_waveg, waveg_len;
};

// The first design is the tool's documented example; the flare angles 7.5 and
// 16.5 show whether the angle was rounded before its tangent was taken.
constexpr Design designs[] = {
    {"mm_2_sections_exterior", "yes", 1, " mm", 2, 44.968872f, 29.979248f, 10, 1, 11, 20},
    {"m_0_sections_exterior", "Yes", 1, " m ", 0, 0, 0.02997925f, 12, 0.001f, 0.011f, 0.02f},
    {"in_1_section_exterior", "y", 1, " in", 1, 0.59014275f, 1.1802855f, 7.5f, 0.04f, 0.4f, 1.5f},
    {"cm_9_sections_no_exterior", "no", -1, " cm", 9, 8.993775f, 2.997925f, 16.5f, 0.1f, 1.1f, 2},
    {"cm_9_sections_no_exterior", "ok", 0, " cm", 9, 8.993775f, 2.997925f, 16.5f, 0.1f, 1.1f, 2},
    {"ft_10_sections_exterior", "da", 1, " ft", 10, 0.5f, 0.09835678f, 20, 0.003f, 0.036f, 0.066f},
    {"mm_12_sections_exterior", "  sure", 1, " mm", 12, 89.93774f, 29.979248f, 15, 1.5f, 11, 20},
    {"cm_101_sections_exterior", "ja", 1, " cm", 101, 76.44709f, 2.997925f, 30, 0.5f, 1.1f, 3},
    {"m_negative_exterior", "y", 1, " m ", -1000, -1.5f, 0.02997925f, -10, -0.0254f, 0, -2},
};

constexpr std::string_view prompt = " Add horn exterior? ";

// The folder comes from the GOLDEN_DIR macro, which the build has to define as a string literal.
std::string golden(std::string_view name) {
  return read_file(std::string(GOLDEN_DIR) + "/" + std::string(name) + ".geo");
}

// "" when equal, else the first differing line of each, numbered from 1.
std::string first_difference(const std::string& actual, const std::string& expected) {
  if (actual == expected) return "";
  // Both ends are given, so the search stops at the shorter text; if one is a prefix of the other,
  // the difference lies at its end.
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const std::size_t at = static_cast<std::size_t>(a - actual.begin());
  // The search starts one character before the difference. If the difference is at a line end
  // itself, starting there would find that line end and report the following line.
  const std::size_t line_start = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = line_start == std::string::npos || at == 0 ? 0 : line_start + 1;
  // Both texts agree up to this offset, so it begins the same line in each and lies within both,
  // even when one is cut short.
  const auto line_at = [from](const std::string& text) {
    std::string line = text.substr(from, std::min(text.find('\n', from), text.size()) - from);
    // The carriage return is dropped so that it does not break up the failure message.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  };
  const auto line_number =
      std::count(expected.begin(), expected.begin() + static_cast<long>(from), '\n') + 1;
  return "line " + std::to_string(line_number) + ": wrote \"" + line_at(actual) +
         "\", expected \"" + line_at(expected) + "\"";
}

// The design lives through a whole test, so a loop over the table reuses it: each row overwrites
// the fields it carries, and the file name set up at the start stays.
class GeometryWriter : public ::testing::Test {
 protected:
  void SetUp() override { name_file(dir_.file("horn.geo")); }

  void set_design(const Design& d) {
    // The copy does not pad. Every unit name in the table has three characters, blanks included,
    // so each fully covers the one before.
    std::copy(d.unit_name.begin(), d.unit_name.end(), horn_.unit_name.begin());
    horn_.nslot = d.nslot;
    horn_.rad_out = d.rad_out;
    horn_.design_wl = d.design_wl;
    horn_.flare_deg = d.flare_deg;
    horn_.ridge = d.ridge;
    horn_.in_waveg = d.in_waveg;
    horn_.waveg_len = d.waveg_len;
  }

  // The writer's run on the design, the exterior question included.
  void run_writer() { dialogue::run_geometry_writer(horn_); }

  std::string written() const { return read_file(path_); }
  const std::string& path() const { return path_; }
  const design::Design& horn() const { return horn_; }

 private:
  // The name as the dialogue holds it: 40 characters, blank-padded.
  void name_file(const std::string& path) {
    // This must come before the copy: a longer path would run past the end of the fixed array.
    ASSERT_LE(path.size(), horn_.geometry_file_name.size()) << path;
    path_ = path;
    horn_.geometry_file_name.fill(' ');
    std::copy(path.begin(), path.end(), horn_.geometry_file_name.begin());
  }

  testsupport::TempDir dir_;
  std::string path_;
  design::Design horn_;
};

TEST_F(GeometryWriter, WritesEachDesignAsItsGoldenFile) {
  for (const Design& d : designs) {
    SCOPED_TRACE(std::string(d.golden) + ", answer \"" + std::string(d.answer) + "\"");
    set_design(d);
    const std::string expected = golden(d.golden);
    // An empty text counts as a missing golden file, so that a writer producing nothing cannot
    // match it.
    ASSERT_FALSE(expected.empty()) << "missing golden file";
    ConsoleCapture console(std::string(d.answer) + "\n");

    run_writer();

    EXPECT_EQ(first_difference(written(), expected), "");
    EXPECT_EQ(horn().add_exterior, d.add_exterior);
    const std::string shown = console.output();
    EXPECT_EQ(shown.substr(0, prompt.size()), prompt);
    // After the prompt the console may hold line ends and nothing else.
    EXPECT_EQ(shown.find_first_not_of("\r\n", prompt.size()), std::string::npos) << shown;
  }
}

// The writer alone takes the exterior choice from the design and reads nothing.
TEST_F(GeometryWriter, WritesTheDesignAsGivenWithoutAsking) {
  for (const Design& d : designs) {
    SCOPED_TRACE(std::string(d.golden) + ", add_exterior " + std::to_string(d.add_exterior));
    set_design(d);
    // The fixture hands out its design as const, so the choice is set in a copy; no question is
    // asked that could fill it in.
    design::Design given = horn();
    given.add_exterior = d.add_exterior;
    // If this answer were read, the designs with an exterior would lose it and differ from their
    // golden files.
    ConsoleCapture console("no\n");

    geometry::open_geometry_file(given);
    geometry::write_geometry_file(given);

    EXPECT_EQ(first_difference(written(), golden(d.golden)), "");
    EXPECT_EQ(console.output(), "");
  }
}

TEST_F(GeometryWriter, ReplacesALongerOlderFileWhole) {
  // The temporary stream closes at the end of the statement, so the long content is on disk before
  // the writer opens the file. Any of it left behind would show as a difference.
  std::ofstream(path(), std::ios::binary) << std::string(100000, 'x');
  set_design(designs[0]);
  ConsoleCapture console("yes\n");
  run_writer();
  EXPECT_EQ(first_difference(written(), golden(designs[0].golden)), "");
}

using GeometryWriterInFileMode = GeometryWriter;

TEST_F(GeometryWriterInFileMode, TakesTheAnswerFromTheParameterFileAndEchoesIt) {
  set_design(designs[0]);
  ConsoleCapture console("no\n");  // must not be read
  testsupport::ParameterFileMode file_mode("yes\n");

  run_writer();

  EXPECT_EQ(first_difference(written(), golden(designs[0].golden)), "");
  const std::string shown = console.output();
  EXPECT_EQ(shown.substr(0, prompt.size()), prompt);
  const std::string echo = " yes                 \r\n";
  // Without this check a shorter output would make the unsigned subtraction below wrap around and
  // substr throw.
  ASSERT_GE(shown.size(), echo.size());
  EXPECT_EQ(shown.substr(shown.size() - echo.size()), echo);
}

TEST_F(GeometryWriterInFileMode, CreatesTheFileBeforeTheQuestionAndWritesNothingWithoutAnAnswer) {
  set_design(designs[0]);
  ConsoleCapture console;
  // Empty parameter text means that the first read meets the end of the file.
  testsupport::ParameterFileMode file_mode("");

  const int end_of_file_status = textio::severe_exit_status(textio::Diagnostic::end_of_file);
  // The run ends in a child process, but the file it created stays on disk, where the parent can
  // check that it exists and is empty.
  EXPECT_EXIT(run_writer(), ::testing::ExitedWithCode(end_of_file_status), "");
  EXPECT_TRUE(std::filesystem::exists(path()));
  EXPECT_EQ(written(), "");
}

}  // namespace
