// Every geometry file of the corrhorn golden tests, read by the geometry reader, checked by the
// report library, and compared with values worked out here from the numbers printed in the file.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry_reader/load.h"
#include "report/horn_report.h"
#include "support/console_capture.h"

namespace {

// The kind chooses the branch in ParseAndEvaluate: sections must load with status ok and goes to
// check_sections, not_geometry must load as malformed, and the other three must load as incomplete
// with the problems listed by expected_problems.
enum class Kind {
  sections,           // nslot of 1 or more: everything evaluates
  zero_exterior,      // nslot 0 with the exterior: slot_w divides by zero, slot_depth_0 undefined
  zero_plain,         // nslot 0 without the exterior
  negative_exterior,  // nslot below 0 with the exterior: slot_depth_-N undefined
  not_geometry,       // an empty file, or a file the run left with other content
};

// The nslot, unit and exterior fields are expected results, compared with what the reader finds. A
// not_geometry row fills them with 0, an empty unit and false, and the test moves on before
// reading them. The zero_plain row does have its empty unit compared.
struct GoldenCase {
  std::string_view path;  // under the source folder
  Kind kind;
  int nslot;
  std::string_view unit;
  bool exterior;
};

// ListCoversEveryGeometryFileOfTheGoldenTests fails when a .geo file under an expected/files
// folder of tests/cases or under the design tool's golden folder has no row here. The
// forty-section file lies outside both places, so that test would not notice its row going
// missing.
constexpr GoldenCase golden_cases[] = {
    {"tests/cases/blank_name_asked_at_console/expected/files/asked.geo", Kind::sections, 2, "mm",
     true},
    {"tests/cases/blank_name_from_argument/expected/files/from_arg.geo", Kind::sections, 2, "mm",
     true},
    {"tests/cases/end_of_input_at_exterior/expected/files/horn.geo", Kind::not_geometry, 0, "",
     false},
    {"tests/cases/example_console_mm/expected/files/horn.geo", Kind::sections, 2, "mm", true},
    {"tests/cases/file_mode_blank_names_from_arguments/expected/files/out.geo", Kind::sections, 2,
     "mm", true},
    {"tests/cases/file_mode_crlf_comments_split_line/expected/files/horn.geo", Kind::sections, 2,
     "mm", true},
    {"tests/cases/file_mode_ends_at_exterior_keeps_old/expected/files/horn.geo", Kind::not_geometry,
     0, "", false},
    {"tests/cases/file_mode_ends_at_exterior_new_file/expected/files/horn.geo", Kind::not_geometry,
     0, "", false},
    {"tests/cases/file_mode_example_mm/expected/files/horn.geo", Kind::sections, 2, "mm", true},
    {"tests/cases/file_mode_gain_cm/expected/files/gain.geo", Kind::sections, 2, "cm", true},
    {"tests/cases/file_mode_input_mode_3/expected/files/neg.geo", Kind::negative_exterior, -6, "cm",
     true},
    {"tests/cases/gain_just_above_floor_goes_on/expected/files/floor.geo", Kind::zero_plain, 0, "",
     false},
    {"tests/cases/gain_tabulated_point_design/expected/files/gain.geo", Kind::sections, 2, "cm",
     true},
    {"tests/cases/longer_file_cut/expected/files/old.geo", Kind::sections, 1, "in", true},
    {"tests/cases/mode3_nslot0_cm_exterior/expected/files/horn0.geo", Kind::zero_exterior, 0, "cm",
     true},
    {"tests/cases/negative_nslot_widened/expected/files/neg.geo", Kind::negative_exterior, -6, "cm",
     true},
    {"tests/cases/nslot10_metres_exterior/expected/files/ten.geo", Kind::sections, 10, "m", true},
    {"tests/cases/nslot12_cm_exterior/expected/files/twelve.geo", Kind::sections, 12, "cm", true},
    {"tests/cases/nslot1_inches_exterior/expected/files/one.geo", Kind::sections, 1, "in", true},
    {"tests/cases/nslot9_feet_negative_ridge_no_exterior/expected/files/nine.geo", Kind::sections,
     9, "ft", false},
    {"tests/cases/nslot_over_99_widened/expected/files/many.geo", Kind::sections, 106, "mm", true},
    {"tests/cases/undecided_exterior_is_no/expected/files/undecided.geo", Kind::sections, 2, "mm",
     false},
    {"tests/design_tool/geometry/golden/cm_101_sections_exterior.geo", Kind::sections, 101, "cm",
     true},
    {"tests/design_tool/geometry/golden/cm_9_sections_no_exterior.geo", Kind::sections, 9, "cm",
     false},
    {"tests/design_tool/geometry/golden/ft_10_sections_exterior.geo", Kind::sections, 10, "ft",
     true},
    {"tests/design_tool/geometry/golden/in_1_section_exterior.geo", Kind::sections, 1, "in", true},
    {"tests/design_tool/geometry/golden/m_0_sections_exterior.geo", Kind::zero_exterior, 0, "m",
     true},
    {"tests/design_tool/geometry/golden/m_negative_exterior.geo", Kind::negative_exterior, -1000,
     "m", true},
    {"tests/design_tool/geometry/golden/mm_12_sections_exterior.geo", Kind::sections, 12, "mm",
     true},
    {"tests/design_tool/geometry/golden/mm_2_sections_exterior.geo", Kind::sections, 2, "mm", true},
    {"tests/report/data/forty_sections_mm.geo", Kind::sections, 40, "mm", true},
};

std::string source_path(std::string_view path) {
  return std::string(SOURCE_DIR) + "/" + std::string(path);
}

// The number printed on the value line of variable `name`: the line two below
// "name  real_variable", after its colon. Plain text search, independent of the library.
double printed(const std::string& text, std::string_view name) {
  // The two blanks after the name end the match there, so a search for one name cannot stop at a
  // longer name that begins with it.
  const std::string head = std::string(name) + "  real_variable";
  // The leading line feed ties the match to the start of a line, and rfind takes the last
  // definition if there are several.
  std::size_t at = text.rfind("\n" + head);
  // A definition on the very first line has no line feed before it, hence the separate starts_with
  // test. Otherwise the 1 added steps over the line feed that was part of the match.
  at = at == std::string::npos ? (text.starts_with(head) ? 0 : at) : at + 1;
  EXPECT_NE(at, std::string::npos) << name;
  // NAN makes the comparisons in near fail later, so a missing variable cannot pass as a plausible
  // number.
  if (at == std::string::npos) return NAN;
  const std::size_t colon = text.find(':', at);
  // from_chars does not skip leading blanks, so they are passed over here. It also ignores the
  // locale, and it leaves value at NAN when the text is not a number, such as a quoted expression.
  std::size_t from = text.find_first_not_of(' ', colon + 1);
  double value = NAN;
  std::from_chars(text.data() + from, text.data() + text.find_first_of("\r\n", from), value);
  return value;
}

// Relative closeness: the library and this test sum in different orders.
::testing::AssertionResult near(const std::optional<double>& actual, double expected,
                                std::string_view what) {
  // An empty optional becomes a named failure here, before the value is dereferenced below.
  if (!actual) return ::testing::AssertionFailure() << what << " has no value";
  // The bound is relative above 1 and absolute below it: 96.3236 may be off by about 9.6e-9, while
  // an expected 0 still allows 1e-10. A NaN on either side fails, because the comparison is then
  // false.
  if (std::abs(*actual - expected) <= 1e-10 * std::max(1.0, std::abs(expected))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << what << " is " << *actual << ", expected " << expected;
}

// A unit other than the four named here counts as metres, which covers "m" but would also accept a
// misspelt unit in the table.
double metres(std::string_view unit) {
  if (unit == "mm") return 1e-3;
  if (unit == "cm") return 1e-2;
  if (unit == "in") return 0.0254;
  if (unit == "ft") return 0.3048;
  return 1;
}

// The design values printed in a file and what follows from them, by hand.
struct Printed {
  // The values are in the file's own length unit, with propag per that unit. slot_w and axis_len
  // are not read from the file, where they stand as expressions, but worked out in printed_design.
  double rad_out, design_wl, propag, tan_flare, ridge, in_waveg, slot_w, axis_len;
  int nslot;
  // Sections count from 1, and each adds one pitch of slot plus ridge: with in_waveg 11 and a
  // pitch of 16.98445, section 1 starts at 11 and section 2 at 27.98445.
  double axis_in(int n) const { return in_waveg + (n - 1) * (slot_w + ridge); }
  // The radius used is the one at the wide end of section n, one pitch beyond axis_in(n). For the
  // last section that is rad_out.
  double ka(int n) const { return propag * (axis_in(n) + slot_w + ridge); }
  // For a positive ka the exponential is above 1, so the depth starts above a quarter wavelength
  // and falls towards it as ka grows: a ka of 1 gives about 0.401 wavelengths. A negative ka gives
  // NaN, because the power is not a whole number.
  double depth(int n) const {
    return design_wl / 4 * std::exp(1.0 / (2.114 * std::pow(ka(n), 1.134)));
  }
};

Printed printed_design(const std::string& text) {
  Printed p{};
  p.rad_out = printed(text, "rad_out");
  p.design_wl = printed(text, "design_wl");
  p.propag = printed(text, "propag");
  p.tan_flare = printed(text, "tan_flare");
  p.ridge = printed(text, "ridge");
  p.in_waveg = printed(text, "in_waveg");
  p.nslot = static_cast<int>(printed(text, "nslot"));
  // The radius gained from input to aperture is shared equally among the sections, and the ridge
  // is taken off each share: (44.9689 - 11) / 2 - 1 = 15.98445. The next line needs this result,
  // so the order matters.
  p.slot_w = (p.rad_out - p.in_waveg) / p.nslot - p.ridge;
  p.axis_len = (p.slot_w + p.ridge) / p.tan_flare;
  return p;
}

// The rules the design breaks, decided here from the printed values.
std::set<std::string> broken_rules(const Printed& p, const geometry_reader::Horn& horn) {
  // The names must match Warning::rule exactly, as check_sections compares the two sets. Being a
  // set, it holds slot_depth once however many sections break that rule.
  std::set<std::string> rules;
  const double pitch = p.slot_w + p.ridge;
  const double per_wavelength = p.design_wl / pitch;
  // A pitch of zero or less breaks the rule whatever the quotient says. For a wavelength of
  // 29.9792 and a pitch of 16.98445 the quotient is about 1.77, below the lower limit of 5.
  if (pitch <= 0 || per_wavelength < 5 || per_wavelength > 10)
    rules.insert("corrugations_per_wavelength");
  const double ratio = p.slot_w / pitch;
  // The ratio is judged for a positive pitch alone. A slot of 15.98445 in a pitch of 16.98445
  // gives 0.941 and breaks the upper limit.
  if (pitch > 0 && (ratio < 0.7 || ratio > 0.9)) rules.insert("slot_to_pitch_ratio");
  for (int n = 1; n <= p.nslot; ++n) {
    const double depth = p.depth(n) / p.design_wl;
    // The formula in depth stays above a quarter wavelength for a positive ka, so it is the upper
    // limit that can be passed, at a ka below about 0.71.
    if (depth < 0.25 || depth > 0.5) rules.insert("slot_depth");
  }
  if (p.slot_w <= 0) rules.insert("slot_width");
  if (p.axis_len <= 0) rules.insert("section_length");
  if (p.rad_out / p.design_wl <= 0.383) rules.insert("aperture_above_he11_cutoff");
  const double ka = p.propag * p.in_waveg;
  // The limits themselves count as broken, unlike those of the pitch, ratio and depth rules above,
  // where a value equal to a limit passes.
  if (ka <= 1.841 || ka >= 2.405) rules.insert("input_waveguide_single_mode");
  if (horn.sections.empty()) rules.insert("no_section");
  // A body of revolution needs every one of these dimensions above zero.
  bool buildable = p.nslot >= 1 && p.slot_w > 0 && p.axis_len > 0 && p.ridge > 0 &&
                   p.in_waveg > 0 && p.rad_out > 0 && p.tan_flare > 0;
  // A NaN depth also makes the horn unbuildable, since NaN > 0 is false.
  for (int n = 1; n <= p.nslot; ++n) buildable = buildable && p.depth(n) > 0;
  if (!buildable) rules.insert("no_horn");
  return rules;
}

// The ASSERT lines leave only this function when they fail, so the caller carries on with the next
// golden file. They stand before the code that depends on them, such as the indexing of sections
// and exterior nodes.
void check_sections(const GoldenCase& c, const std::string& text, const report::HornReport& r) {
  const Printed p = printed_design(text);
  ASSERT_EQ(p.nslot, c.nslot);
  const geometry_reader::Horn& horn = r.horn;
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(r.problems.empty()) << r.problems.front().message;
  EXPECT_EQ(horn.unit, c.unit);
  EXPECT_TRUE(near(r.variables.find("slot_w"), p.slot_w, "slot_w"));
  EXPECT_TRUE(near(r.variables.find("axis_len"), p.axis_len, "axis_len"));
  EXPECT_TRUE(near(horn.horn_length, p.nslot * p.axis_len, "horn length"));
  // The wavelength is converted to metres first: 29.9792 mm becomes 0.0299792 m, which gives about
  // 10 GHz.
  EXPECT_TRUE(near(horn.frequency_hz, 299792458.0 / (p.design_wl * metres(c.unit)), "frequency"));
  // atan(1.0) is an eighth of a turn, so 45 / atan(1.0) converts radians to degrees. A tan_flare
  // of 0.176327 gives about 10 degrees.
  EXPECT_TRUE(
      near(horn.flare_degrees, std::atan(p.tan_flare) * 45 / std::atan(1.0), "flare angle"));
  EXPECT_TRUE(near(horn.input_ka, p.propag * p.in_waveg, "input k·a"));
  ASSERT_EQ(horn.sections.size(), static_cast<std::size_t>(p.nslot));
  for (int n = 1; n <= p.nslot; ++n) {
    const geometry_reader::Section& s = horn.sections[static_cast<std::size_t>(n - 1)];
    SCOPED_TRACE("section " + std::to_string(n));
    EXPECT_EQ(s.number, n);
    EXPECT_TRUE(near(s.input_radius, p.axis_in(n), "axis_in"));
    EXPECT_TRUE(near(s.slot_width, p.slot_w, "slot width"));
    EXPECT_TRUE(near(s.ridge, p.ridge, "ridge"));
    EXPECT_TRUE(near(s.length, p.axis_len, "length"));
    EXPECT_TRUE(near(s.slot_depth, p.depth(n), "slot depth"));
    EXPECT_TRUE(near(s.slot_depth_wavelengths, p.depth(n) / p.design_wl, "depth in wavelengths"));
    EXPECT_TRUE(near(s.ka, p.ka(n), "k·a"));
    // The aperture lies at z = 0 and the horn extends to negative z. With two sections, section 1
    // runs from -2 to -1 axis_len and section 2 from -1 axis_len to 0.
    EXPECT_TRUE(near(s.z_start, -(p.nslot - n + 1) * p.axis_len, "z start"));
    EXPECT_TRUE(near(s.z_end, -(p.nslot - n) * p.axis_len, "z end"));
  }
  // These are the rules that need no exterior. The fold-back rule is added below, once the
  // outline's nodes are known.
  std::set<std::string> expected_rules = broken_rules(p, horn);
  ASSERT_EQ(horn.has_exterior, c.exterior);
  if (c.exterior) {
    const double waveg_len = printed(text, "waveg_len");
    const int n = p.nslot;
    // One section needs its own formula, because the general one divides by n - 1. In the general
    // one the bracket is a double, so multiplying by n and then dividing by n - 1 does no integer
    // division.
    const double x3 = n == 1 ? -p.depth(1) - 2 * p.ridge - p.slot_w / p.tan_flare - p.axis_len
                             : -p.depth(n) - p.ridge -
                                   (p.depth(1) - p.depth(n) + p.axis_len * (n - 1)) * n / (n - 1) -
                                   p.axis_len;
    // The rows are z and radius, in the order of the file's node table: two at the outer aperture
    // radius, then x3 and x4 at the outer radius of the input waveguide.
    const double nodes[4][2] = {{0, p.ridge + p.rad_out},
                                {-(p.depth(n) + p.axis_len + 2 * p.ridge), p.ridge + p.rad_out},
                                {x3, p.ridge + p.in_waveg},
                                {-p.axis_len * n - waveg_len, p.ridge + p.in_waveg}};
    ASSERT_EQ(horn.exterior.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(near(horn.exterior[i].z, nodes[i][0], "node z")) << "row " << i + 1;
      EXPECT_TRUE(near(horn.exterior[i].radius, nodes[i][1], "node r")) << "row " << i + 1;
    }
    // The back cone runs past the end of the input waveguide.
    if (nodes[2][0] < nodes[3][0]) expected_rules.insert("exterior_folds_back");
  }
  std::set<std::string> rules;
  for (const report::Warning& w : r.warnings) rules.insert(w.rule);
  // Comparing whole sets catches a surplus warning as well as a missing one.
  EXPECT_EQ(rules, expected_rules);
}

// Substrings of the problems expected for the designs without sections, in file order.
std::vector<std::string> expected_problems(const GoldenCase& c) {
  // A negative count keeps its sign in the variable name, so -6 leads to slot_depth_-6.
  const std::string n = std::to_string(c.nslot);
  switch (c.kind) {
    case Kind::zero_plain:
      return {"in variable 'slot_w': division by zero",
              "'axis_len' not evaluated: 'slot_w' has no value"};
    // The division by zero spreads: slot_w leaves axis_len without a value, which stops x4 and so
    // node row 4. The undefined depths separately stop x3 and node rows 2 and 3.
    case Kind::zero_exterior:
      return {"in variable 'slot_w': division by zero",
              "'axis_len' not evaluated: 'slot_w' has no value",
              "undefined variable 'slot_depth_0' in variable 'x3'",
              "undefined variable 'slot_depth_1' in variable 'x3'",
              "'x4' not evaluated: 'axis_len' has no value",
              "undefined variable 'slot_depth_0' in exterior 'axial_horn_exterior' nodes row 2",
              "nodes row 3 axial position: 'x3' has no value",
              "nodes row 4 axial position: 'x4' has no value"};
    // A negative nslot still divides, so slot_w, axis_len and x4 have values. That is why this
    // list has no entry for them or for node row 4.
    case Kind::negative_exterior:
      return {
          "undefined variable 'slot_depth_" + n + "' in variable 'x3'",
          "undefined variable 'slot_depth_1' in variable 'x3'",
          "undefined variable 'slot_depth_" + n + "' in exterior 'axial_horn_exterior' nodes row 2",
          "nodes row 3 axial position: 'x3' has no value"};
    default: return {};
  }
}

TEST(GoldenFiles, ListCoversEveryGeometryFileOfTheGoldenTests) {
  std::set<std::string> listed;
  for (const GoldenCase& c : golden_cases) listed.insert(std::string(c.path));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source_path("tests"))) {
    if (entry.path().extension() != ".geo") continue;
    // generic_string gives forward slashes, so the path can be compared with the table and with
    // the prefixes below.
    const std::string relative =
        std::filesystem::relative(entry.path(), SOURCE_DIR).generic_string();
    // Files a case starts from (tests/cases/*/files) are not written by corrhorn.
    if ((relative.starts_with("tests/cases/") &&
         relative.find("/expected/files/") != std::string::npos) ||
        relative.starts_with("tests/design_tool/geometry/golden/")) {
      EXPECT_TRUE(listed.contains(relative)) << relative << " is not in the table";
    }
  }
}

TEST(GoldenFiles, ParseAndEvaluate) {
  for (const GoldenCase& c : golden_cases) {
    SCOPED_TRACE(std::string(c.path));
    const std::string text = testsupport::read_file(source_path(c.path));
    geometry_reader::LoadResult loaded = geometry_reader::load_text(text, c.path);
    if (c.kind == Kind::not_geometry) {
      EXPECT_EQ(loaded.status, geometry_reader::LoadStatus::malformed);
      EXPECT_FALSE(loaded.detail.empty());
      // Nothing of the evaluated geometry is looked at for such a file; its status and a non-empty
      // detail are the whole check.
      continue;
    }
    // Only the evaluated member is moved from, so loaded.status can still be read afterwards.
    const report::HornReport r = report::report_on(std::move(loaded.evaluated));
    if (c.kind == Kind::sections) {
      ASSERT_EQ(loaded.status, geometry_reader::LoadStatus::ok);
      check_sections(c, text, r);
      continue;
    }
    ASSERT_EQ(loaded.status, geometry_reader::LoadStatus::incomplete);
    EXPECT_EQ(r.horn.unit, c.unit);
    EXPECT_TRUE(r.horn.sections.empty());
    EXPECT_EQ(r.horn.nslot, c.nslot);
    EXPECT_EQ(r.horn.has_exterior, c.exterior);
    const std::vector<std::string> expected = expected_problems(c);
    // The sizes must agree before the loop indexes both lists. Together with the comparison by
    // position, this fixes the number and the order of the problems.
    ASSERT_EQ(r.problems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NE(r.problems[i].message.find(expected[i]), std::string::npos)
          << r.problems[i].message;
      EXPECT_GT(r.problems[i].line, 0);
    }
    // What does not depend on the missing values still evaluates.
    EXPECT_TRUE(near(r.horn.aperture_radius, printed(text, "rad_out"), "rad_out"));
    EXPECT_TRUE(
        near(r.horn.input_ka, printed(text, "propag") * printed(text, "in_waveg"), "input k·a"));
    // The other warnings of these designs are left open; only the presence of no_section is
    // required.
    bool no_section_warning = false;
    for (const report::Warning& w : r.warnings)
      no_section_warning = no_section_warning || w.rule == "no_section";
    EXPECT_TRUE(no_section_warning);
  }
}

}  // namespace
