// corrhorn-report run as a program: its table for the example horn, exit statuses, messages
// for malformed files, and the CSV and JSON files.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/console_capture.h"
#include "tool_run.h"

namespace {

using reporttest::run_tool;

// This two-section horn is the base of most tests: it evaluates fully, exits with 0 and draws
// three warnings. broken_example builds its damaged variants from it, by line number, so a change
// to the file's lines shifts those tests.
const std::string example =
    std::string(SOURCE_DIR) + "/tests/cases/example_console_mm/expected/files/horn.geo";
// This horn draws no warning, so it must exit with 0 even under --strict.
const std::string clean =
    std::string(SOURCE_DIR) + "/tests/cases/nslot10_metres_exterior/expected/files/ten.geo";
const std::string one_section =
    std::string(SOURCE_DIR) + "/tests/design_tool/geometry/golden/in_1_section_exterior.geo";
// With nslot 0 the file is read but does not fully evaluate, which gives status 2 together with a
// report.
const std::string no_section =
    std::string(SOURCE_DIR) + "/tests/design_tool/geometry/golden/m_0_sections_exterior.geo";
// This file evaluates, but its ridge of -1.5 ft means no horn can be built from it, which is a
// failure even without --strict.
const std::string negative_ridge = std::string(SOURCE_DIR) +
                                   "/tests/cases/nslot9_feet_negative_ridge_no_exterior/"
                                   "expected/files/nine.geo";
// Forty sections make each output file too large for the file-size limit set in
// FileThatCannotBeWrittenWholeIsNotWritten.
const std::string forty = std::string(SOURCE_DIR) + "/tests/report/data/forty_sections_mm.geo";
const std::string empty =
    std::string(SOURCE_DIR) + "/tests/cases/end_of_input_at_exterior/expected/files/horn.geo";

// The design values as printed in the example file (rad_out 4.49689E+01, ...), and what
// follows from them by the file's own formulas.
constexpr double rad_out = 44.9689;
constexpr double design_wl = 29.9792;
constexpr double tan_flare = 0.176327;
constexpr double ridge = 1;
constexpr double in_waveg = 11;
constexpr int nslot = 2;
// The pitch comes first, (44.9689 - 11) / 2 = 16.98445, and the ridge of 1 is then taken off.
constexpr double slot_w = (rad_out - in_waveg) / nslot - ridge;  // 15.98445
constexpr double axis_len = (slot_w + ridge) / tan_flare;        // 96.3236 to six digits

double number(std::string_view text) {
  double value = NAN;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only the error code is checked, so characters after a valid number are ignored. Text that does
  // not start with a number fails the test and returns NAN.
  EXPECT_EQ(result.ec, std::errc()) << text;
  return value;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // getline drops the line feed but keeps blank lines as empty strings, which lets a test see
  // where the table ends. A line feed at the end of the text adds no extra line.
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  // Any run of blanks parts two words, so the tests do not depend on column widths, yet two
  // columns that run together show up as one cell too few.
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The first section row of the report: rows follow the two header lines under "Sections".
std::size_t first_table_row(const std::vector<std::string>& out) {
  std::size_t row = 0;
  while (row < out.size() && !out[row].starts_with("Sections (")) ++row;
  // From the "Sections (" line, 1 and 2 further on are the headers and 3 is the first row. If that
  // line is missing the result lies past the end, so callers must compare it with the size before
  // indexing.
  return row + 3;
}

// The number that follows `before` in `text`.
double number_after(const std::string& text, std::string_view before) {
  // The first occurrence counts, so a phrase that appears several times must be looked up in a
  // single line or be wanted at its first place.
  const std::size_t at = text.find(before);
  EXPECT_NE(at, std::string::npos) << before << " in " << text;
  if (at == std::string::npos) return NAN;
  const std::size_t from = at + before.size();
  // The cut may take in a full stop that ends a sentence. This does no harm, because from_chars
  // stops after the longest valid number.
  return number(text.substr(from, text.find_first_not_of("0123456789.-+e", from) - from));
}

class ToolTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each test gets its own folder. work_ must
  // stay declared before directory_, which is initialised from it.
  testsupport::TempDir work_;
  std::filesystem::path directory_{work_.path()};
};

TEST_F(ToolTest, ExampleHornTableAndItsThreeWarnings) {
  const reporttest::ToolRun run = run_tool({example}, directory_);
  // Warnings alone leave the status at 0; it takes --strict to turn them into 1.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> out = lines(run.out);

  std::size_t row = first_table_row(out);
  // Two rows are read from here, so both row and row + 1 must exist. This also catches a report
  // without a section table.
  ASSERT_LT(row + 1, out.size()) << run.out;
  for (int n = 1; n <= nslot; ++n, ++row) {
    const std::vector<std::string> cells = words(out[row]);
    SCOPED_TRACE(out[row]);
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells[0], std::to_string(n));
    EXPECT_NEAR(number(cells[1]), in_waveg + (n - 1) * (slot_w + ridge), 1e-5);
    // The slot width is compared as text too, which pins the number of digits printed.
    EXPECT_EQ(cells[2], "15.98445");
    EXPECT_NEAR(number(cells[2]), slot_w, 1e-9);
    EXPECT_NEAR(number(cells[3]), ridge, 1e-9);
    EXPECT_NEAR(number(cells[4]), axis_len, 5e-5);  // seven digits
    // Rounding to four decimals and dividing by 1e4 gives the double nearest to 96.3236, the same
    // one as the literal, so an exact comparison works.
    EXPECT_EQ(std::round(number(cells[4]) * 1e4) / 1e4, 96.3236);
    const double depth = number(cells[5]);
    // The depth in wavelengths is checked against the depth printed in the same row, not against
    // the formula, so this tests that the two columns agree.
    EXPECT_NEAR(number(cells[6]), depth / design_wl, 1e-5);
    // The table puts the aperture at 0: section 1 runs from about -192.647 to -96.3236 and section
    // 2 from there to 0.
    EXPECT_NEAR(number(cells[8]), -(nslot - n + 1) * axis_len, 5e-4);
    EXPECT_NEAR(number(cells[9]), -(nslot - n) * axis_len, 5e-4);
  }
  // The loop has left row just after the second section, so an empty line here proves that the
  // table has no third one.
  EXPECT_EQ(out[row], "");

  std::vector<std::string> warnings;
  for (const std::string& line : out) {
    if (line.starts_with("  warning: ")) warnings.push_back(line);
  }
  // Exactly three are required before the list is indexed, and the checks below rely on the order
  // in which the report prints them.
  ASSERT_EQ(warnings.size(), 3u) << run.out;
  const double pitch = slot_w + ridge;
  EXPECT_NE(warnings[0].find("too few corrugations per wavelength"), std::string::npos);
  // The tolerance is half of the last printed digit: 16.98445 / 29.9792 is 0.56654, shown as
  // 0.567.
  EXPECT_NEAR(number_after(warnings[0], "ridge of "), pitch / design_wl, 5e-4);  // 0.567 λ
  EXPECT_NEAR(number_after(warnings[0], "that is "), design_wl / pitch, 5e-3);   // 1.77
  EXPECT_NE(warnings[0].find("5 to 10 per wavelength"), std::string::npos);
  EXPECT_NE(warnings[1].find("slot-to-pitch ratio"), std::string::npos);
  EXPECT_NEAR(number_after(warnings[1], " is "), slot_w / pitch, 5e-4);  // 0.941
  EXPECT_NE(warnings[1].find("0.7 to 0.9"), std::string::npos);
  // x4 = -(nslot axis_len + waveg_len), waveg_len 20 printed in the file; x3 lies behind it.
  EXPECT_NE(warnings[2].find("the exterior outline folds back"), std::string::npos);
  const double x3 = number_after(warnings[2], "x3 = ");
  const double x4 = number_after(warnings[2], "x4 = ");
  // With the waveguide's length of 20 this is -(2 * 96.3236 + 20), about -212.647.
  EXPECT_NEAR(x4, -(nslot * axis_len + 20), 5e-4);
  EXPECT_LT(x3, x4);
  EXPECT_NE(warnings[2].find("closed at the waveguide's end"), std::string::npos);

  // The whole output is searched here, so the frequency must be printed before the warning that
  // also contains "that is ". The wavelength goes from mm to metres and the result from Hz to GHz,
  // about 10.00002.
  EXPECT_NEAR(number_after(run.out, "that is "), 299792458.0 / (design_wl * 1e-3) / 1e9, 1e-5);
  EXPECT_NEAR(number_after(run.out, "horn length           "), nslot * axis_len, 5e-4);
}

// out_part and err_part need only occur somewhere in the output, so an empty string accepts
// whatever was printed.
struct StatusCase {
  std::vector<std::string> arguments;
  int status;
  std::string out_part;
  std::string err_part;
};

TEST_F(ToolTest, ExitStatuses) {
  // The statuses rank: 2 for a failure, 1 for warnings under --strict, otherwise 0. The file
  // without sections shows that 2 wins over 1 when both --strict and a failure apply, and the row
  // with an unwritable CSV path shows that the report still reaches standard output.
  const StatusCase cases[] = {
      {{example}, 0, "Checks: 3 warnings", ""},
      {{example, "--strict"}, 1, "Checks: 3 warnings", ""},
      {{clean, "--strict"}, 0, "Checks: no warning", ""},
      {{one_section, "--strict"},
       1,
       "Checks: 1 warning\n  warning: the exterior outline folds back",
       ""},
      {{"missing.geo"},
       2,
       "",
       "corrhorn-report: missing.geo: cannot open: No such file or directory"},
      {{"."}, 2, "", "it is a directory"},
      {{empty}, 2, "", "not a geometry file"},
      {{no_section},
       2,
       "Sections: none",
       "line 54, column 24: undefined variable 'slot_depth_0' in variable 'x3'"},
      {{no_section, "--strict"}, 2, "no section at all", "division by zero"},
      {{no_section, "--svg", "horn.svg"},
       2,
       "no horn can be built from this file: nslot is 0",
       "no horn can be built from this file: nslot is 0; at least 1 section needed"},
      // No horn can be built: a failure whatever was asked for, told with the file's name.
      {{negative_ridge},
       2,
       "warning: no horn can be built from this file: ridge is -1.5 ft; it must be above 0",
       "corrhorn-report: " + negative_ridge +
           ": no horn can be built from this file: ridge is -1.5 ft; it must be above 0\n"},
      {{negative_ridge, "--svg", "horn.svg"},
       2,
       "Checks: ",
       "nine.geo: no horn can be built from this file: ridge is -1.5 ft"},
      {{"--help"}, 0, "--strict", ""},
      {{"--version"}, 0, "corrhorn-report ", ""},
      {{}, 2, "", "geometry-file is required"},
      {{"--bogus", example}, 2, "", "--bogus"},
      {{example, "--csv", "no/such/folder/out.csv"},
       2,
       "Checks: 3 warnings",
       "corrhorn-report: no/such/folder/out.csv: cannot write the file: No such file or "
       "directory\n"},
  };
  for (const StatusCase& c : cases) {
    const reporttest::ToolRun run = run_tool(c.arguments, directory_);
    // The last argument labels a failing row, since a row without arguments has nothing else to
    // show.
    const std::string shown = c.arguments.empty() ? "(no argument)" : c.arguments.back();
    EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
    EXPECT_NE(run.out.find(c.out_part), std::string::npos) << shown << "\n" << run.out;
    EXPECT_NE(run.err.find(c.err_part), std::string::npos) << shown << "\n" << run.err;
    // This guards the table itself: a row with status 2 and no expected error text would otherwise
    // pass without checking the message.
    if (c.status == 2 && c.err_part.empty())
      ADD_FAILURE() << "a failure must explain itself: " << shown;
  }
}

// Lines and columns count from 1. The place may differ from the replaced line, as the message can
// point to where the damaged variable is defined.
struct BrokenCase {
  int line;
  std::string replacement;
  std::string place;  // "line L, column C" of the message
  std::string reason;
};

// The example file with one line replaced.
std::string broken_example(int line, const std::string& replacement) {
  // lines strips only line feeds, so a carriage return in an untouched line survives, while the
  // replaced line has just the ending added below.
  const std::vector<std::string> original = lines(testsupport::read_file(example));
  std::string text;
  for (std::size_t i = 0; i < original.size(); ++i)
    text += (static_cast<int>(i) + 1 == line ? replacement : original[i]) + "\n";
  return text;
}

TEST_F(ToolTest, MalformedFileNamesTheLine) {
  const BrokenCase cases[] = {
      {40, "  value            : \"(ref(rad_out)-ref(in_waveg)/ref(nslot)-ref(ridge)\"",
       "line 40, column 72", "missing ')' for the '(' at column 23"},
      {45, "  value            : \"(ref(slot_w)+ref(ridge))%ref(tan_flare)\"", "line 45, column 47",
       "unknown operator '%'"},
      {50, "  value            : \"ref(in_wavegg)\"", "line 50, column 23",
       "undefined variable 'in_wavegg'"},
      {40, "  value            : \"ref(axis_len)-ref(ridge)\"", "line 38, column 1",
       "cycle of references: slot_w -> axis_len -> slot_w"},
      {37, "bogus_block  real_constant", "line 37, column 14",
       "unknown object type 'real_constant'"},
      {72, "  slot_length      : \"ref(slot_w)\" mm,", "line 72, column 3",
       "unknown attribute 'slot_length'"},
      {72, "  slot_width       : \"ref(slot_w)\" mk,", "line 72, column 36",
       "unknown length unit 'mk'"},
      {72, "  slot_width       : \"ref(slot_w)\" cm,", "line 72, column 36",
       "length unit 'cm' differs from 'mm'"},
      // A byte-order mark is skipped at the start of the file only.
      {5, "\xEF\xBB\xBF  value            :   4.49689E+01", "line 5, column 1",
       "unexpected UTF-8 byte-order mark (bytes EF BB BF)"},
      {40,
       "  value            : \"\xEF\xBB\xBF(ref(rad_out)-ref(in_waveg))/ref(nslot)-ref(ridge)\"",
       "line 40, column 23", "unexpected UTF-8 byte-order mark (bytes EF BB BF)"},
      {3, "\xFF\xFEr", "line 3, column 1",
       "unexpected UTF-16 byte-order mark: the file is not 8-bit text"},
  };
  for (const BrokenCase& c : cases) {
    // Each case overwrites the same file, so the name in the expected message stays fixed.
    reporttest::write_file(directory_ / "broken.geo", broken_example(c.line, c.replacement));
    const reporttest::ToolRun run = run_tool({"broken.geo"}, directory_);
    EXPECT_EQ(run.status, 2) << c.replacement;
    // The colon and blank after the place keep column 2 from matching column 23.
    EXPECT_NE(run.err.find("corrhorn-report: broken.geo: " + c.place + ": "), std::string::npos)
        << c.replacement << "\n"
        << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.replacement << "\n" << run.err;
  }
}

struct BoundCase {
  std::string name;
  std::string text;  // written to `name` in the work folder, unless it names a device
  int status;
  std::string err;  // the whole of standard error
};

// A geometry file is read for at most 1 MiB on one line and 64 MiB in all: beyond, the file is
// refused with one line naming it, and status 2. Blank lines and blanks are separators, so the
// example stays valid up to either bound.
TEST_F(ToolTest, ReadingStopsAtTheBounds) {
  constexpr std::size_t mebibyte = 1 << 20;
  const std::string text = testsupport::read_file(example);
  // Line feeds fill the file to exactly 64 MiB, so the single one added in the last case is the
  // first byte too many.
  const std::string padded_to = text + std::string(64 * mebibyte - text.size(), '\n');
  const BoundCase cases[] = {
      {"/dev/zero", "", 2,
       "corrhorn-report: /dev/zero: line 1 is longer than 1 MiB: not a geometry file\n"},
      {"line_at_bound.geo", text + std::string(mebibyte, ' ') + "\n", 0, ""},
      {"line_over_bound.geo", text + std::string(mebibyte + 1, ' ') + "\n", 2,
       "corrhorn-report: line_over_bound.geo: line 120 is longer than 1 MiB: not a geometry "
       "file\n"},
      {"file_at_bound.geo", padded_to, 0, ""},
      {"file_over_bound.geo", padded_to + "\n", 2,
       "corrhorn-report: file_over_bound.geo: larger than 64 MiB: not a geometry file\n"},
  };
  for (const BoundCase& c : cases) {
    // A device is neither written nor removed; the program reads it under its own name.
    const bool device = c.name.starts_with("/dev/");
    if (!device) reporttest::write_file(directory_ / c.name, c.text);
    const reporttest::ToolRun run = run_tool({c.name}, directory_);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
    // The whole of standard error is compared, so an extra line would fail, and so would any
    // message for a file that is accepted.
    EXPECT_EQ(run.err, c.err) << c.name;
    if (c.status == 0) {
      EXPECT_NE(run.out.find("Checks: 3 warnings"), std::string::npos) << c.name;
    } else {
      // A refused file must not leave part of a report on standard output.
      EXPECT_EQ(run.out, "") << c.name;
    }
    // The files run up to 64 MiB, so each is deleted before the next is written.
    if (!device) std::filesystem::remove(directory_ / c.name);
  }
}

TEST_F(ToolTest, CsvAndJsonFiles) {
  const reporttest::ToolRun run =
      run_tool({example, "--csv", "horn.csv", "--json", "horn.json"}, directory_);
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<std::string> csv =
      lines(testsupport::read_file((directory_ / "horn.csv").string()));
  // One header line and one line for each of the two sections; the loop below indexes them by
  // section number.
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_EQ(csv[0],
            "N,axis_in_mm,slot_width_mm,ridge_mm,length_mm,slot_depth_mm,slot_depth_wavelengths,ka,"
            "z_start_mm,z_end_mm");
  for (int n = 1; n <= nslot; ++n) {
    std::vector<std::string> cells;
    std::istringstream in(csv[static_cast<std::size_t>(n)]);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells[0], std::to_string(n));
    // The tolerances are far tighter than for the printed table, so the CSV must carry nearly the
    // full precision of a double.
    EXPECT_NEAR(number(cells[2]), slot_w, 1e-12);
    EXPECT_NEAR(number(cells[4]), axis_len, 1e-11);
    EXPECT_NEAR(number(cells[8]), -(nslot - n + 1) * axis_len, 1e-10);
  }

  const nlohmann::json json =
      nlohmann::json::parse(testsupport::read_file((directory_ / "horn.json").string()));
  EXPECT_EQ(json["summary"]["nslot"], 2);
  EXPECT_EQ(json["summary"]["length_unit"], "mm");
  EXPECT_NEAR(json["variables"]["slot_w"].get<double>(), slot_w, 1e-12);
  EXPECT_NEAR(json["variables"]["axis_len"].get<double>(), axis_len, 1e-11);
  // Nine variables describe the design as a whole, each of the two sections adds axis_in and
  // slot_depth, and waveg_len, x3 and x4 belong to the exterior: 9 + 4 + 3 = 16.
  EXPECT_EQ(json["variables"].size(), 16u);
  EXPECT_EQ(json["sections"].size(), 2u);
  // The array counts from 0, so index 1 is section 2, which starts at 11 + 16.98445 = 27.98445.
  EXPECT_NEAR(json["sections"][1]["axis_in"].get<double>(), in_waveg + slot_w + ridge, 1e-12);
  // The size is asserted first because indexing a constant nlohmann array does not check its
  // bounds.
  ASSERT_EQ(json["warnings"].size(), 3u);
  EXPECT_EQ(json["warnings"][0]["rule"], "corrugations_per_wavelength");
  EXPECT_NEAR(json["warnings"][0]["value"].get<double>(), design_wl / (slot_w + ridge), 1e-12);
  EXPECT_EQ(json["warnings"][0]["low"], 5);
  EXPECT_EQ(json["warnings"][1]["rule"], "slot_to_pitch_ratio");
  EXPECT_EQ(json["warnings"][2]["rule"], "exterior_folds_back");
  EXPECT_LT(json["warnings"][2]["value"].get<double>(), 0);  // x3 - x4
  EXPECT_EQ(json["exterior"]["nodes"].size(), 4u);
  EXPECT_EQ(json["problems"].size(), 0u);
}

TEST_F(ToolTest, JsonOfAFileThatDoesNotFullyEvaluate) {
  const reporttest::ToolRun run =
      run_tool({no_section, "--json", "horn.json", "--csv", "horn.csv"}, directory_);
  // The run fails, yet both files asked for must have been written, as the reads below show.
  EXPECT_EQ(run.status, 2);
  const nlohmann::json json =
      nlohmann::json::parse(testsupport::read_file((directory_ / "horn.json").string()));
  // A variable that could not be evaluated keeps its key and gets null, which sets it apart from
  // rad_out, whose value really is 0.
  EXPECT_TRUE(json["variables"]["slot_w"].is_null());
  EXPECT_EQ(json["variables"]["rad_out"], 0);
  EXPECT_EQ(json["sections"].size(), 0u);
  EXPECT_EQ(json["problems"].size(), 8u);
  EXPECT_EQ(json["problems"][0]["line"], 39);
  // Without sections the CSV still has its header line.
  EXPECT_EQ(lines(testsupport::read_file((directory_ / "horn.csv").string())).size(), 1u);
}

// A file that starts with a UTF-8 byte-order mark, as some editors write it, reads as without.
TEST_F(ToolTest, LeadingByteOrderMarkIsSkipped) {
  const std::string text = testsupport::read_file(example);
  reporttest::write_file(directory_ / "plain.geo", text);
  reporttest::write_file(directory_ / "marked.geo", "\xEF\xBB\xBF" + text);
  const reporttest::ToolRun plain = run_tool({"plain.geo"}, directory_);
  const reporttest::ToolRun marked = run_tool({"marked.geo"}, directory_);
  EXPECT_EQ(marked.status, 0);
  EXPECT_EQ(marked.err, "");
  // The first line names the file and so differs between the two runs. It is checked here, and the
  // reports are compared from the first line feed onwards.
  ASSERT_TRUE(marked.out.starts_with("corrhorn-report: marked.geo\n")) << marked.out;
  EXPECT_EQ(marked.out.substr(marked.out.find('\n')), plain.out.substr(plain.out.find('\n')));
}

// At a flare near 90 degrees the lengths run to 12 characters and more; a blank still parts
// every column.
TEST_F(ToolTest, TableColumnsStayApartWhateverTheirWidth) {
  reporttest::write_file(directory_ / "flat.geo",
                         broken_example(20, "  value            :   2.46541E+08"));
  const reporttest::ToolRun run = run_tool({"flat.geo"}, directory_);
  const std::vector<std::string> out = lines(run.out);
  std::size_t row = first_table_row(out);
  ASSERT_LT(row + 1, out.size()) << run.out;
  for (int n = 1; n <= nslot; ++n, ++row) {
    SCOPED_TRACE(out[row]);
    const std::vector<std::string> cells = words(out[row]);
    // Two columns without a blank between them would be read as one word and leave nine cells.
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells[3], "1");                            // the ridge
    EXPECT_NEAR(number(cells[4]), 6.889098e-08, 1e-14);  // (slot_w + ridge) / tan_flare
  }
}

// The help, the version and the report all fail when standard output cannot take them.
TEST_F(ToolTest, StandardOutputThatCannotBeWrittenIsAFailure) {
  // The path is quoted because these arguments are parsed by the shell, unlike those given to
  // run_tool.
  const std::pair<std::string, std::string> cases[] = {
      {"--help", "the help"}, {"--version", "the version"}, {"'" + example + "'", "the report"}};
  for (const auto& [arguments, what] : cases) {
    // On Linux every write to /dev/full fails with "No space left on device". Standard error goes
    // to a file so that the message can still be read.
    const int status =
        reporttest::run_tool_in_shell("", arguments + " > /dev/full 2> err.txt", directory_);
    EXPECT_EQ(status, 2) << arguments;
    EXPECT_EQ(
        testsupport::read_file((directory_ / "err.txt").string()),
        "corrhorn-report: cannot write " + what + " to standard output: No space left on device\n")
        << arguments;
  }
}

// A file that cannot be written whole is not written at all: an earlier one stays as it was, no
// part of the new one is left, and the system's reason is told. The file-size limit (SIGXFSZ
// ignored, so that the write fails instead) holds for root too.
TEST_F(ToolTest, FileThatCannotBeWrittenWholeIsNotWritten) {
  const std::string names[] = {"horn.csv", "horn.json", "horn.svg"};
  for (const std::string& name : names) reporttest::write_file(directory_ / name, "earlier\n");
  // The program inherits both the limit and the ignored signal from the shell. The && at the end
  // of the first string joins it to the program, which therefore does not start if either setting
  // fails.
  const int status = reporttest::run_tool_in_shell(
      "ulimit -f 1 && trap '' XFSZ &&",
      "'" + forty + "' --csv horn.csv --json horn.json --svg horn.svg > /dev/null 2> err.txt",
      directory_);
  EXPECT_EQ(status, 2);
  const std::string err = testsupport::read_file((directory_ / "err.txt").string());
  for (const std::string& name : names) {
    EXPECT_EQ(testsupport::read_file((directory_ / name).string()), "earlier\n") << name;
    EXPECT_NE(err.find("corrhorn-report: " + name + ": cannot write the file: File too large\n"),
              std::string::npos)
        << err;
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory_)) {
    ++files;
  }
  // Counting the entries also reveals a temporary file left behind under some other name.
  EXPECT_EQ(files, 4u);  // the three earlier files and err.txt
}

// Every command-line error names the program and keeps the parser's hint; --version names it
// with its version.
TEST_F(ToolTest, CommandLineErrorsNameTheProgram) {
  // The rows are a second file, no file, an unknown option, an option without its value and a
  // value out of range.
  const std::vector<std::string> cases[] = {
      {"x", "y"}, {}, {"--bogus", example}, {example, "--csv"}, {example, "--stl-tolerance", "-1"}};
  for (const std::vector<std::string>& arguments : cases) {
    const reporttest::ToolRun run = run_tool(arguments, directory_);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("corrhorn-report: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nRun with --help for more information.\n")) << run.err;
    // One line for the error and one for the hint; with the size limit below, this keeps a full
    // help text from being printed on an error.
    EXPECT_EQ(lines(run.err).size(), 2u) << run.err;
    EXPECT_LT(run.err.size(), 150u) << run.err;
  }
  const reporttest::ToolRun version = run_tool({"--version"}, directory_);
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("corrhorn-report ")) << version.out;
  EXPECT_EQ(lines(version.out).size(), 1u) << version.out;
}

}  // namespace
