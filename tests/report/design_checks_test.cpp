/*
 * Holds report::check_design to its rules by spoiling a horn that keeps them all. Each row of the
 * table changes a fresh copy of that horn and lists the rules that must then warn, in order, with
 * a piece of the first message. Many rows sit exactly on a limit, which shows whether the limit
 * itself still passes: it does for pitch, slot ratio and slot depth, but not for the aperture and
 * input cutoffs. A last test looks at the value, range and section numbers a warning carries.
 */
#include "report/design_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A horn that keeps every rule: λ = 30, pitch 4 (7.5 per wavelength), slot 3 of 4 (0.75),
// depths 0.3 λ, aperture 2 λ, input k·a 2.2.
geometry_reader::Horn sound_horn() {
  geometry_reader::Horn horn;
  horn.unit = "mm";
  horn.design_wavelength = 30;
  horn.aperture_radius_wavelengths = 2;
  horn.slot_w = 3;
  horn.ridge = 1;
  horn.nslot = 3;
  horn.input_ka = 2.2;
  // Depth is held both in millimetres and in wavelengths, and the two agree here: 9 / 30 = 0.3.
  // The rows below change only the wavelength figure, and that alone brings on the depth warning.
  for (int n = 1; n <= 3; ++n) {
    geometry_reader::Section s;
    s.number = n;
    s.slot_width = 3;
    s.ridge = 1;
    s.length = 10;
    s.slot_depth = 9;
    s.slot_depth_wavelengths = 0.3;
    horn.sections.push_back(s);
  }
  return horn;
}

struct RuleCase {
  std::string_view name;
  std::function<void(geometry_reader::Horn&)> change;
  // Compared as a whole list, so an unexpected extra warning fails the row as surely as a missing
  // one.
  std::vector<std::string> rules;  // the warnings expected, in order
  std::string_view message_part;   // in the first warning's message
};

const RuleCase rule_cases[] = {
    {"sound", [](geometry_reader::Horn&) {}, {}, ""},
    {"exactly 5 per wavelength",
     [](geometry_reader::Horn& h) {
       // Pitch 4.5 + 1.5 = 6, and 30 / 6 = 5 per wavelength. The slot keeps 0.75 of the pitch, so
       // the ratio rule stays out of the result.
       h.slot_w = 4.5;
       h.ridge = 1.5;
     },
     {},
     ""},
    {"exactly 10 per wavelength",
     [](geometry_reader::Horn& h) {
       // Pitch 3 gives 30 / 3 = 10 per wavelength, the upper limit, again with a ratio of 0.75.
       h.slot_w = 2.25;
       h.ridge = 0.75;
     },
     {},
     ""},
    {"too few per wavelength",
     [](geometry_reader::Horn& h) {
       h.slot_w = 7.5;
       h.ridge = 2.5;
     },
     {"corrugations_per_wavelength"},
     "too few corrugations per wavelength: a pitch slot_w + ridge of 0.333 λ (10 mm), that is 3 "
     "per wavelength"},
    {"too many per wavelength",
     [](geometry_reader::Horn& h) {
       // Pitch 2 gives 30 / 2 = 15 per wavelength.
       h.slot_w = 1.5;
       h.ridge = 0.5;
     },
     {"corrugations_per_wavelength"},
     "too many corrugations per wavelength"},
    {"pitch not positive",
     [](geometry_reader::Horn& h) {
       // The pitch is 1 - 1 = 0, by which neither a count nor a ratio can be divided. One warning
       // covers it, and the ratio rule must stay silent.
       h.slot_w = 1;
       h.ridge = -1;
     },
     {"corrugations_per_wavelength"},
     "is not positive"},
    {"ratio exactly 0.7",
     [](geometry_reader::Horn& h) {
       // 2.8 / 4 = 0.7 with the pitch still 4, so only the ratio is put to the test.
       h.slot_w = 2.8;
       h.ridge = 1.2;
     },
     {},
     ""},
    {"ratio below 0.7",
     [](geometry_reader::Horn& h) {
       h.slot_w = 2;
       h.ridge = 2;
     },
     {"slot_to_pitch_ratio"},
     "slot_w / (slot_w + ridge) is 0.5; recommended 0.7 to 0.9"},
    {"ratio above 0.9",
     [](geometry_reader::Horn& h) {
       // 3.8 / 4 = 0.95, above the limit of 0.9.
       h.slot_w = 3.8;
       h.ridge = 0.2;
     },
     {"slot_to_pitch_ratio"},
     "0.95"},
    {"depth at both ends of the band",
     [](geometry_reader::Horn& h) {
       h.sections[0].slot_depth_wavelengths = 0.25;
       h.sections[1].slot_depth_wavelengths = 0.5;
     },
     {},
     ""},
    {"depths outside the band",
     [](geometry_reader::Horn& h) {
       // Section 1 is 0.01 below the band and section 3 is 0.1 above it, so the message lists both
       // but quotes section 3, the farther one.
       h.sections[0].slot_depth_wavelengths = 0.24;
       h.sections[2].slot_depth_wavelengths = 0.6;
     },
     {"slot_depth"},
     "in 2 of 3 sections (sections 1, 3): 0.6 λ in section 3"},
    {"slot width not positive",
     [](geometry_reader::Horn& h) { h.sections[1].slot_width = 0; },
     {"slot_width"},
     "slot width not positive in section 2: 0 mm"},
    {"section length not positive",
     [](geometry_reader::Horn& h) { h.sections[2].length = -4; },
     {"section_length"},
     "section length not positive in section 3: -4 mm"},
    {"aperture at the cutoff",
     [](geometry_reader::Horn& h) { h.aperture_radius_wavelengths = 0.383; },
     {"aperture_above_he11_cutoff"},
     "0.383 λ; recommended above 0.383 λ"},
    {"aperture just above the cutoff",
     [](geometry_reader::Horn& h) { h.aperture_radius_wavelengths = 0.3831; },
     {},
     ""},
    {"input at the TE11 cutoff",
     [](geometry_reader::Horn& h) { h.input_ka = 1.841; },
     {"input_waveguide_single_mode"},
     "k·a = 1.841; recommended 1.841 < k·a < 2.405"},
    {"input at the next mode",
     [](geometry_reader::Horn& h) { h.input_ka = 2.405; },
     {"input_waveguide_single_mode"},
     "2.405"},
    {"no section",
     [](geometry_reader::Horn& h) {
       h.sections.clear();
       h.nslot = 0;
     },
     {"no_section"},
     "no section at all: the file describes no corrugation (nslot 0)"},
    {"no section, pitch rules not applied",
     [](geometry_reader::Horn& h) {
       // A slot of 50 would make the pitch 51, longer than the wavelength, yet only the missing
       // sections are reported.
       h.sections.clear();
       h.nslot = -6;
       h.slot_w = 50;
     },
     {"no_section"},
     "(nslot -6)"},
    {"values missing, rules skipped",
     [](geometry_reader::Horn& h) {
       // These fields are optional. A rule whose value is missing gives no warning, and the
       // sections that still have a depth are within the band.
       h.slot_w.reset();
       h.input_ka.reset();
       h.aperture_radius_wavelengths.reset();
       h.sections[0].slot_depth_wavelengths.reset();
     },
     {},
     ""},
    {"several at once, in rule order",
     [](geometry_reader::Horn& h) {
       h.slot_w = 7.5;
       h.ridge = 2.5;
       h.aperture_radius_wavelengths = 0.2;
       h.input_ka = 3;
     },
     {"corrugations_per_wavelength", "aperture_above_he11_cutoff", "input_waveguide_single_mode"},
     ""},
};

TEST(DesignChecks, EachRuleWithItsBoundaries) {
  for (const RuleCase& c : rule_cases) {
    geometry_reader::Horn horn = sound_horn();
    c.change(horn);
    const std::vector<report::Warning> warnings = report::check_design(horn);
    std::vector<std::string> rules;
    for (const report::Warning& w : warnings) rules.push_back(w.rule);
    EXPECT_EQ(rules, c.rules) << c.name;
    // The sound rows expect no warning, and front() must not be called on an empty list.
    if (!c.message_part.empty() && !warnings.empty()) {
      EXPECT_NE(warnings.front().message.find(c.message_part), std::string::npos)
          << c.name << ": " << warnings.front().message;
    }
  }
}

TEST(DesignChecks, WarningCarriesValueRangeAndSections) {
  geometry_reader::Horn horn = sound_horn();
  horn.sections[0].slot_depth_wavelengths = 0.2;
  horn.sections[1].slot_depth_wavelengths = 0.22;
  const std::vector<report::Warning> warnings = report::check_design(horn);
  ASSERT_EQ(warnings.size(), 1u);
  // Compared exactly, so the value must be passed on unrounded. 0.2 lies 0.05 below the band and
  // 0.22 only 0.03.
  EXPECT_EQ(warnings[0].value, 0.2);  // the farthest outside
  EXPECT_EQ(warnings[0].low, 0.25);
  EXPECT_EQ(warnings[0].high, 0.5);
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(warnings[0].sections, (std::vector<int>{1, 2}));
}

}  // namespace
