// Numbers as result text: exact rounding with ties to even (std::to_chars), minus zero written as
// zero, and "n/a" where a value cannot be shown.
#include "common/number_text/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Case {
  const char* what;
  std::string text;
  const char* expected;
};

class NumberText : public ::testing::TestWithParam<Case> {};

TEST_P(NumberText, Renders) { EXPECT_EQ(GetParam().text, GetParam().expected) << GetParam().what; }

INSTANTIATE_TEST_SUITE_P(
    Table, NumberText,
    ::testing::Values(
        // 0.125 is exact in binary: a true tie, rounded to the even digit.
        Case{"tie to even, down", number_text::fixed(0.125, 2), "0.12"},
        Case{"tie to even, up", number_text::fixed(0.375, 2), "0.38"},
        // 2.675 is stored just below the tie.
        Case{"near tie", number_text::fixed(2.675, 2), "2.67"},
        Case{"carry into a new digit", number_text::fixed(9.9996, 3), "10.000"},
        Case{"negative rounding to zero", number_text::fixed(-0.0004, 3), "0.000"},
        Case{"negative kept", number_text::fixed(-0.0006, 3), "-0.001"},
        Case{"infinite", number_text::fixed(inf, 2), "n/a"},
        Case{"not a number", number_text::fixed(nan, 2), "n/a"},
        Case{"largest double in fixed form",
             number_text::fixed(std::numeric_limits<double>::max(), 2).substr(0, 6), "179769"},
        Case{"significant, trailing zeros dropped", number_text::significant(15.984450, 7),
             "15.98445"},
        Case{"significant, small in scientific form", number_text::significant(1.5e-5, 7),
             "1.5e-05"},
        Case{"significant, minus zero", number_text::significant(-0.0, 7), "0"},
        Case{"significant carries into the exponent", number_text::significant(9.99996e5, 5),
             "1e+06"},
        Case{"round trip", number_text::round_trip(96.32357470892373), "96.32357470892373"},
        Case{"round trip, minus zero", number_text::round_trip(-0.0), "0"},
        Case{"GHz, trailing zeros trimmed", number_text::ghz(8.5e9), "8.5"},
        Case{"GHz, whole", number_text::ghz(10e9), "10"},
        Case{"GHz, six decimals at most", number_text::ghz(10.0000152e9), "10.000015"}));

}  // namespace
