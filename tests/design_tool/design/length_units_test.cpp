#include "design/length_units.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>

namespace {

using design::length_units;

// The row whose name reads `trimmed` in the geometry file.
double metres_of(std::string_view trimmed) {
  for (const design::LengthUnit& unit : length_units)
    if (unit.trimmed_name() == trimmed) return unit.metres;
  ADD_FAILURE() << "no unit named " << trimmed;
  return NAN;
}

// Names are written behind numbers and read back trimmed: three characters, a
// blank before the name, letters only in it, and no two rows alike.
TEST(LengthUnits, NamesAreThreeCharactersWithALeadingBlankAndDistinct) {
  std::set<std::string_view> trimmed;
  for (const design::LengthUnit& unit : length_units) {
    SCOPED_TRACE("\"" + std::string(unit.name) + "\"");
    ASSERT_EQ(unit.name.size(), 3u);
    EXPECT_EQ(unit.name[0], ' ');
    const std::string_view name = unit.trimmed_name();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(unit.name.substr(1, name.size()), name);  // starts in the second column
    for (char c : name) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)));
    EXPECT_TRUE(trimmed.insert(name).second) << "named twice";
  }
}

TEST(LengthUnits, MetresArePositiveAndSurviveSinglePrecision) {
  for (const design::LengthUnit& unit : length_units) {
    SCOPED_TRACE(std::string(unit.name));
    EXPECT_GT(unit.metres, 0.0);
    EXPECT_TRUE(std::isfinite(unit.metres));
    // The dialogue stores the factor in single precision: relative error under 2^-24.
    const double stored = static_cast<float>(unit.metres);
    EXPECT_LE(std::abs(stored - unit.metres) / unit.metres, std::ldexp(1.0, -24));
  }
}

// Relations from the definitions of the units (the international yard and
// pound agreement of 1959 for the inch and foot, SI prefixes for the rest).
TEST(LengthUnits, FactorsAgreeWithTheUnitDefinitions) {
  EXPECT_DOUBLE_EQ(12 * metres_of("in"), metres_of("ft"));
  EXPECT_DOUBLE_EQ(3 * 12 * metres_of("in"), 0.9144);  // the international yard
  EXPECT_DOUBLE_EQ(10 * metres_of("mm"), metres_of("cm"));
  EXPECT_DOUBLE_EQ(100 * metres_of("cm"), metres_of("m"));
  EXPECT_EQ(metres_of("m"), 1.0);
}

TEST(LengthUnits, ChoicesOneToFiveAreUnits) {
  for (std::int32_t choice = 1; choice <= 5; ++choice)
    EXPECT_TRUE(design::is_length_unit(choice)) << choice;
  for (std::int32_t choice : {0, 6, -1, std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max()})
    EXPECT_FALSE(design::is_length_unit(choice)) << choice;
}

TEST(LengthUnits, TrimmedNameDropsTheBlanksAroundIt) {
  const design::LengthUnit cases[] = {{" m ", 1.0}, {" mm", 0.001}, {"  m", 1.0}};
  const std::string_view trimmed[] = {"m", "mm", "m"};
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].trimmed_name(), trimmed[i]) << "\"" << cases[i].name << "\"";
}

}  // namespace
