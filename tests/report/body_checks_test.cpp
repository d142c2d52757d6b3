// The checks on the physical horn: their rule, value and message, from the example horn of the
// README (2 sections, 10 degrees, exterior folding back) changed one value at a time.

#include <gtest/gtest.h>

#include <string>

#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "report/body_checks.h"

namespace {

// Loads the file anew on each call and returns the horn by value, so a test can change its copy
// without touching another's. A failed load is reported but does not stop the test, because
// gtest's ASSERT macros need a function returning void.
geometry_reader::Horn example_horn() {
  const geometry_reader::LoadResult loaded = geometry_reader::load_file(
      std::string(SOURCE_DIR) + "/tests/cases/example_console_mm/expected/files/horn.geo");
  EXPECT_EQ(loaded.status, geometry_reader::LoadStatus::ok);
  return loaded.evaluated.horn;
}

// The body is built from the same changed horn that the checks receive, so the two cannot
// disagree.
std::vector<report::Warning> checks_of(const geometry_reader::Horn& horn) {
  return report::check_body(body::build_body(horn), horn);
}

TEST(BodyChecksTest, FoldingOutlineWithBothValues) {
  // The value is x3 minus x4, here about -85.519 mm; the minus sign means that x3 lies behind the
  // waveguide's end.
  const std::vector<report::Warning> warnings = checks_of(example_horn());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rule, "exterior_folds_back");
  // x3 -298.166640873 and x4 -212.647183925, worked out from the numbers printed in the file.
  EXPECT_NEAR(warnings[0].value, -298.166640873 + 212.647183925, 1e-8);
  EXPECT_EQ(warnings[0].message,
            "the exterior outline folds back: x3 = -298.1666 mm lies behind x4 = -212.6472 mm, "
            "the end of the input waveguide; a solid is closed at the waveguide's end");
}

TEST(BodyChecksTest, NoFoldingWarningWithoutAWrittenExterior) {
  geometry_reader::Horn horn = example_horn();
  // The flag and the outline are cleared together, leaving the horn as if no exterior had been
  // written. The folding warning was its only one, so nothing may remain.
  horn.has_exterior = false;
  horn.exterior.clear();
  EXPECT_TRUE(checks_of(horn).empty());
}

TEST(BodyChecksTest, SlotBottomOutsideTheBackCone) {
  geometry_reader::Horn horn = example_horn();
  // Index 1 is section 2 in the warning, which counts sections from 1.
  horn.sections[1].slot_depth = 20.0;  // 4.567328189 behind the cone (see body_test)
  const std::vector<report::Warning> warnings = checks_of(horn);
  // The example's folding warning is still there and comes first, so the slot's warning is at
  // index 1.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[1].rule, "slot_bottom_outside_back_cone");
  EXPECT_EQ(warnings[1].sections, std::vector<int>{2});
  EXPECT_NEAR(warnings[1].value, 4.567328189041, 1e-9);
  EXPECT_EQ(warnings[1].message,
            "slot bottom outside the back cone of the exterior in 1 of 2 sections: 4.567328 mm "
            "outside in section 2; every slot bottom belongs inside the cone");
}

TEST(BodyChecksTest, NoHornWithTheValueFound) {
  struct Case {
    // Each lambda captures nothing and so converts to a plain function pointer.
    void (*spoil)(geometry_reader::Horn&);
    const char* message;
  };
  // Each row spoils one value and leaves the rest sound. Removing a section keeps nslot at 2,
  // which gives the mismatch of 2 against 1.
  const Case cases[] = {
      {[](geometry_reader::Horn& h) { h.nslot = 0.0; },
       "no horn can be built from this file: nslot is 0; at least 1 section needed"},
      {[](geometry_reader::Horn& h) { h.slot_w = -0.25; },
       "no horn can be built from this file: slot_w is -0.25 mm; it must be above 0"},
      {[](geometry_reader::Horn& h) { h.axis_len = 0.0; },
       "no horn can be built from this file: axis_len is 0 mm; it must be above 0"},
      {[](geometry_reader::Horn& h) { h.sections[0].slot_depth = -3.0; },
       "no horn can be built from this file: slot_depth_1 is -3 mm; it must be above 0"},
      {[](geometry_reader::Horn& h) { h.sections.pop_back(); },
       "no horn can be built from this file: nslot is 2 but the file has 1 sections, not "
       "numbered 1 to nslot"},
  };
  for (const Case& c : cases) {
    geometry_reader::Horn horn = example_horn();
    c.spoil(horn);
    const std::vector<report::Warning> warnings = checks_of(horn);
    // Exactly one warning: the folding warning that the unspoiled horn gives must not appear
    // beside it.
    ASSERT_EQ(warnings.size(), 1u) << c.message;
    EXPECT_EQ(warnings[0].rule, "no_horn");
    EXPECT_EQ(warnings[0].message, c.message);
  }
}

}  // namespace
