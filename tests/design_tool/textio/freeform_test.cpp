/*
 * Checks free-form input at two levels: reading a list of values from a run of lines into typed
 * targets, and converting one item of text to an integer or a real. The list test feeds lines
 * through a callback and checks the status, every target and the number of lines taken. The
 * conversion tests check the status and the target alone. Targets start with a marker value
 * throughout, so the tests can tell a value that was stored from a target left untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "textio/freeform.h"

namespace {

using textio::ReadStatus;

// What a target holds before the read: nulls and slashes leave it so.
constexpr double untouched = 99.0;

// The kinds and expected lists run in parallel, one entry per target. A double holds any 32-bit
// integer or float exactly, so one list serves both kinds.
struct ListCase {
  std::vector<std::string> lines;
  std::string kinds;  // one letter per target: i integer, r real
  ReadStatus status;
  std::vector<double> expected;  // the targets after the read
  std::size_t lines_used;
};

std::string describe(const ListCase& c) {
  std::ostringstream text;
  for (const auto& line : c.lines) text << "[" << line << "]";
  return text.str() + " into " + c.kinds;
}

TEST(FreeFormRead, ValuesNullsRepeatsSlashesAndLines) {
  const double u = untouched;
  const ListCase cases[] = {
      {{"0.5,2"}, "rr", ReadStatus::complete, {0.5, 2.0}, 1},
      {{"0.5 , 2"}, "rr", ReadStatus::complete, {0.5, 2.0}, 1},
      {{"0.5", "2"}, "rr", ReadStatus::complete, {0.5, 2.0}, 2},
      {{"", "   ", "\t7"}, "i", ReadStatus::complete, {7}, 3},
      {{"1,,3"}, "iii", ReadStatus::complete, {1, u, 3}, 1},
      {{",5"}, "ii", ReadStatus::complete, {u, 5}, 1},
      {{"1,", ",3"}, "iii", ReadStatus::complete, {1, u, 3}, 2},
      {{"2*1.5"}, "rr", ReadStatus::complete, {1.5, 1.5}, 1},
      {{"2*"}, "rr", ReadStatus::complete, {u, u}, 1},
      {{"2*,4"}, "rrr", ReadStatus::complete, {u, u, 4}, 1},
      {{"3*2"}, "ii", ReadStatus::complete, {2, 2}, 1},
      {{"4 /"}, "ii", ReadStatus::complete, {4, u}, 1},
      {{"/"}, "iii", ReadStatus::complete, {u, u, u}, 1},
      {{"1 2 3"}, "ii", ReadStatus::complete, {1, 2}, 1},
      {{"4 comment words"}, "i", ReadStatus::complete, {4}, 1},
      {{"1.1 2.0"}, "rr", ReadStatus::complete, {1.1f, 2.0}, 1},
      // Failures keep the failing target as it was.
      {{"1"}, "ii", ReadStatus::end_of_input, {1, u}, 1},
      {{}, "i", ReadStatus::end_of_input, {u}, 0},
      {{"abc"}, "i", ReadStatus::syntax_error, {u}, 1},
      {{"1 yes"}, "ii", ReadStatus::syntax_error, {1, u}, 1},
      {{"0*5"}, "i", ReadStatus::syntax_error, {u}, 1},
      {{"x*5"}, "i", ReadStatus::syntax_error, {u}, 1},
      {{"'text'"}, "r", ReadStatus::syntax_error, {u}, 1},
      {{"\"a b\" 4"}, "ri", ReadStatus::syntax_error, {u, u}, 1},
      {{"3000000000"}, "i", ReadStatus::conversion_error, {u}, 1},
  };
  for (const ListCase& c : cases) {
    // Both vectors cover every target, so one index serves either kind. They must not grow
    // afterwards, because the targets hold pointers to their elements.
    std::vector<std::int32_t> integers(c.kinds.size(), static_cast<std::int32_t>(untouched));
    std::vector<float> reals(c.kinds.size(), static_cast<float>(untouched));
    std::vector<textio::Target> targets;
    for (std::size_t i = 0; i < c.kinds.size(); ++i) {
      if (c.kinds[i] == 'i')
        targets.emplace_back(&integers[i]);
      else
        targets.emplace_back(&reals[i]);
    }
    std::size_t used = 0;
    // The callback counts the lines it hands out and returns false when none is left. The count
    // shows that the reader takes no line beyond those it needs.
    textio::ReadResult result = textio::read_list(
        [&](std::string& line) {
          if (used == c.lines.size()) return false;
          line = c.lines[used++];
          return true;
        },
        targets);
    EXPECT_EQ(result.status, c.status) << describe(c);
    EXPECT_EQ(used, c.lines_used) << describe(c);
    for (std::size_t i = 0; i < c.kinds.size(); ++i) {
      double got = c.kinds[i] == 'i' ? integers[i] : static_cast<double>(reals[i]);
      // The expected real goes through float first, so that it carries the same rounding as the
      // stored target.
      double want = c.kinds[i] == 'i' ? c.expected[i]
                                      : static_cast<double>(static_cast<float>(c.expected[i]));
      EXPECT_EQ(got, want) << describe(c) << " target " << i;
    }
  }
}

// The value matters for complete conversions; on a failure the test expects the marker instead.
struct ValueCase {
  const char* text;
  ReadStatus status;
  double value;
};

TEST(FreeFormValue, IntegerTargets) {
  // Fractions are cut towards zero: 3.9 gives 3 and -2.7 gives -2. D and Q mark an exponent like
  // E, and a logical word gives -1 or 0 by its first letter after an optional point. Results
  // outside 32 bits are conversion errors, but the tiny 1e-400 is simply 0. Signs, points and
  // exponents need digits with them, and 5.e3 is refused.
  const ValueCase cases[] = {
      {"7", ReadStatus::complete, 7},
      {"-12", ReadStatus::complete, -12},
      {"+3", ReadStatus::complete, 3},
      {"3.7", ReadStatus::complete, 3},
      {"3.9", ReadStatus::complete, 3},
      {"-2.7", ReadStatus::complete, -2},
      {"-0.5", ReadStatus::complete, 0},
      {"0.5", ReadStatus::complete, 0},
      {"1e2", ReadStatus::complete, 100},
      {"1e9", ReadStatus::complete, 1000000000},
      {"2.5D1", ReadStatus::complete, 25},
      {"1q1", ReadStatus::complete, 10},
      {"2147483647", ReadStatus::complete, 2147483647},
      {"-2147483648", ReadStatus::complete, -2147483648.0},
      {"t", ReadStatus::complete, -1},
      {".true.", ReadStatus::complete, -1},
      {"Tx", ReadStatus::complete, -1},
      {"F", ReadStatus::complete, 0},
      {".f", ReadStatus::complete, 0},
      {"1e-400", ReadStatus::complete, 0},
      {"2147483648", ReadStatus::conversion_error, 0},
      {"3000000000", ReadStatus::conversion_error, 0},
      {"3e9", ReadStatus::conversion_error, 0},
      {"-3e9", ReadStatus::conversion_error, 0},
      {"1e400", ReadStatus::conversion_error, 0},
      {"yes", ReadStatus::syntax_error, 0},
      {"1.2.3", ReadStatus::syntax_error, 0},
      {"1e2e3", ReadStatus::syntax_error, 0},
      {"+-1", ReadStatus::syntax_error, 0},
      {"-", ReadStatus::syntax_error, 0},
      {".", ReadStatus::syntax_error, 0},
      {"e5", ReadStatus::syntax_error, 0},
      {"1e", ReadStatus::syntax_error, 0},
      {"1e+", ReadStatus::syntax_error, 0},
      {"5.e3", ReadStatus::syntax_error, 0},
      {"12a", ReadStatus::syntax_error, 0},
      {"'5'", ReadStatus::syntax_error, 0},
  };
  for (const ValueCase& c : cases) {
    // No case yields 55, so finding it after a failure proves that the target was not written.
    std::int32_t target = 55;
    EXPECT_EQ(textio::convert_value(c.text, &target), c.status) << c.text;
    EXPECT_EQ(target, c.status == ReadStatus::complete ? c.value : 55) << c.text;
  }
}

TEST(FreeFormValue, RealTargets) {
  // Small values do not fail: 1e-40 is kept as a subnormal float and 1e-50 becomes zero. Values a
  // little above the largest float, about 3.4028235e38, are conversion errors, also when written
  // without an exponent. A comma separates values in a list, so it cannot stand inside a single
  // one.
  const ValueCase cases[] = {
      {"3", ReadStatus::complete, 3.0f},
      {"0.1", ReadStatus::complete, 0.1f},
      {"2.5", ReadStatus::complete, 2.5f},
      {".5", ReadStatus::complete, 0.5f},
      {"5.", ReadStatus::complete, 5.0f},
      {"1e-3", ReadStatus::complete, 1e-3f},
      {"2.5D2", ReadStatus::complete, 250.0f},
      {"-1.5E+01", ReadStatus::complete, -15.0f},
      {"1.5q0", ReadStatus::complete, 1.5f},
      {"f", ReadStatus::complete, 0.0f},
      {"true", ReadStatus::complete, -1.0f},
      {"1e-40", ReadStatus::complete, 1e-40f},
      {"1e-50", ReadStatus::complete, 0.0f},
      {"-1e-50", ReadStatus::complete, -0.0f},
      {"0.000000000000000000000000000000000000000000000000001", ReadStatus::complete, 0.0f},
      {"3.4028235e38", ReadStatus::complete, 3.4028235e38f},
      {"16.984394", ReadStatus::complete, 16.984394f},
      {"1e39", ReadStatus::conversion_error, 0},
      {"340282357000000000000000000000000000000", ReadStatus::conversion_error, 0},
      {"yes", ReadStatus::syntax_error, 0},
      {"1,5", ReadStatus::syntax_error, 0},
  };
  for (const ValueCase& c : cases) {
    float target = 55.0f;
    EXPECT_EQ(textio::convert_value(c.text, &target), c.status) << c.text;
    EXPECT_EQ(target, c.status == ReadStatus::complete ? static_cast<float>(c.value) : 55.0f)
        << c.text;
  }
  // Negative zero compares equal to zero, so the table above cannot see a lost sign; the sign bit
  // is checked here. Starting from 1 makes sure that the zero was stored by the call.
  float negative_zero = 1.0f;
  ASSERT_EQ(textio::convert_value("-1e-50", &negative_zero), ReadStatus::complete);
  EXPECT_TRUE(std::signbit(negative_zero));
}

}  // namespace
