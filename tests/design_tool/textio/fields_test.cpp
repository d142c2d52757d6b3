/*
 * Checks the text that number and text fields append to a string: integers, fixed-point and
 * scientific reals, the free-form layout and plain text. Apart from the text field test, each test
 * walks a table of values with their exact expected columns, blanks included, and starts every
 * case on an empty string. The cases lean towards the edges, such as values that just fit,
 * rounding ties, values that round up into another digit, signed zero and non-finite numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "textio/fields.h"

namespace {

// On a failure the input shows in hexfloat and in full decimal.
std::string describe(float value) {
  char text[96];
  // The hexfloat shows the exact binary value, which decides how a near tie such as 0.99995
  // rounds.
  std::snprintf(text, sizeof text, "%a (%.17g)", static_cast<double>(value),
                static_cast<double>(value));
  return text;
}

struct IntegerCase {
  std::int32_t value;
  int width;
  const char* expected;
};

// The minus sign takes a column: -99 fits a width of 3, -100 does not and fills the field with
// asterisks.
TEST(IntegerField, RightAlignedDigitsOrAsterisks) {
  const IntegerCase cases[] = {
      {7, 2, " 7"},     {12, 2, "12"},
      {-5, 2, "-5"},    {100, 2, "**"},
      {9, 1, "9"},      {10, 1, "*"},
      {-1, 1, "*"},     {0, 3, "  0"},
      {12, 3, " 12"},   {-99, 3, "-99"},
      {-100, 3, "***"}, {std::numeric_limits<std::int32_t>::min(), 12, " -2147483648"},
  };
  for (const auto& c : cases) {
    std::string out;
    textio::append_integer(out, c.value, c.width);
    EXPECT_EQ(out, c.expected) << c.value << " width " << c.width;
  }
}

struct FixedCase {
  float value;
  int width;
  int decimals;
  const char* expected;
};

TEST(FixedField, RoundsTheExactBinaryValueHalfToEven) {
  // Exact ties go to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38. The float nearest
  // 0.99995 lies below the tie and gives 0.9999. Width is judged after rounding, so 99.99996
  // becomes 100.0000, eight characters, and overflows seven columns.
  const FixedCase cases[] = {
      {0.5f, 7, 4, " 0.5000"},
      {-0.5f, 7, 4, "-0.5000"},
      {12.3456f, 7, 4, "12.3456"},
      {1.23456789f, 7, 4, " 1.2346"},
      {123.456f, 7, 4, "*******"},
      {99.99996f, 7, 4, "*******"},
      {25.0f, 5, 1, " 25.0"},
      {14.15541f, 11, 5, "   14.15541"},
      {0.0f, 7, 4, " 0.0000"},
      {0.00005f, 7, 4, " 0.0000"},
      {0.99995f, 7, 4, " 0.9999"},
      {0.99999f, 7, 4, " 1.0000"},
      {1000.0f, 7, 4, "*******"},
      {0.125f, 5, 2, " 0.12"},
      {0.375f, 5, 2, " 0.38"},
      // No room for the zero before the point.
      {-0.5f, 6, 4, "-.5000"},
      {0.5f, 5, 4, ".5000"},
      {-0.5f, 5, 4, "*****"},
      {3.2146f, 7, 4, " 3.2146"},
      {123.456f, 16, 6, "      123.456001"},
  };
  for (const auto& c : cases) {
    std::string out;
    textio::append_fixed(out, c.value, c.width, c.decimals);
    EXPECT_EQ(out, c.expected) << describe(c.value) << " F" << c.width << "." << c.decimals;
  }
}

struct ScientificCase {
  float value;
  const char* expected;
};

TEST(ScientificField, OneDigitBeforeThePointTwoExponentDigits) {
  // Every field has 13 columns, and the non-finite names stand at the left after one blank.
  // Rounding may raise the exponent: 9.999996 becomes 1.00000E+01. 2 to the power -10 is
  // 9.765625E-04, a tie that goes to the even 2. Negative zero shows no sign.
  const ScientificCase cases[] = {
      {0.0254f, "  2.54000E-02"},
      {-0.0254f, " -2.54000E-02"},
      {1234.5f, "  1.23450E+03"},
      {29.979248f, "  2.99792E+01"},
      {-1.5f, " -1.50000E+00"},
      {0.0f, "  0.00000E+00"},
      {-0.0f, "  0.00000E+00"},
      {1.0e-30f, "  1.00000E-30"},
      {3.4e38f, "  3.40000E+38"},
      {0x1p-10f, "  9.76562E-04"},
      {9.999996f, "  1.00000E+01"},
      {9.999994f, "  9.99999E+00"},
      {std::numeric_limits<float>::min(), "  1.17549E-38"},
      {std::numeric_limits<float>::infinity(), " Infinity    "},
      {-std::numeric_limits<float>::infinity(), " -Infinity   "},
      {std::numeric_limits<float>::quiet_NaN(), " NaN         "},
  };
  for (const auto& c : cases) {
    std::string out;
    textio::append_scientific(out, c.value);
    EXPECT_EQ(out, c.expected) << describe(c.value);
  }
}

TEST(FreeFormLayout, IntegersInTwelveColumnsRealsInSixteen) {
  // Magnitudes from 1 to below 10000000 print with six decimals, others, zero included, with an
  // exponent. The float just below 1 shows that the choice is made on the value before rounding.
  const ScientificCase reals[] = {
      {2.0f, "        2.000000"},        {9.5f, "        9.500000"},
      {1234.5f, "     1234.500000"},     {123.456f, "      123.456001"},
      {-2.5f, "       -2.500000"},       {9999999.0f, "  9999999.000000"},
      {0.5f, "    5.000000E-01"},        {0.0254f, "    2.540000E-02"},
      {0.9999999f, "    9.999999E-01"},  {0.0f, "    0.000000E+00"},
      {10000000.0f, "    1.000000E+07"}, {12345678.0f, "    1.234568E+07"},
      {1.0f, "        1.000000"},        {std::nextafter(1.0f, 0.0f), "    9.999999E-01"},
      {-9999999.0f, " -9999999.000000"},
  };
  for (const auto& c : reals) {
    std::string out;
    textio::append_freeform(out, c.value);
    EXPECT_EQ(out, c.expected) << describe(c.value);
  }
  std::string out;
  // The explicit type selects the integer layout, and the second call must append to the first
  // field, not replace it.
  textio::append_freeform(out, std::int32_t{3});
  textio::append_freeform(out, std::int32_t{-5});
  EXPECT_EQ(out, "           3          -5");
}

TEST(TextField, RightAlignedOrCut) {
  std::string out;
  textio::append_text(out, " mm", 3);
  textio::append_text(out, "ab", 4);
  // Text that is too long keeps its left end, unlike a number, which turns into asterisks.
  textio::append_text(out, "abcdef", 2);
  EXPECT_EQ(out, " mm  abab");
}

}  // namespace
