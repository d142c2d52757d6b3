/*
 * Checks arithmetic expressions in two stages: parse_expression turns text into an expression or
 * an error with its position, and evaluate_expression computes it, asking lookup for the value of
 * each reference. The tables separate text that can't be parsed from text that parses but has no
 * finite result. The line and column passed to the parser say where the text starts in the file,
 * and errors from both stages are expected in those coordinates. Further tests cover nesting
 * depth, long chains and the list of names referred to.
 */
#include "geometry_reader/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace {

using geometry_reader::ExpressionStatus;

// Variables the expressions below may refer to.
const std::map<std::string, double> variables{
    {"a", 2.0}, {"b", 3.0}, {"zero", 0.0}, {"slot_depth_-6", 7.5}};

// An empty result tells the evaluator that the name has no value; the "ref(a)+ref(missing)" case
// below relies on this.
std::optional<double> lookup(const std::string& name) {
  const auto found = variables.find(name);
  if (found == variables.end()) return std::nullopt;
  return found->second;
}

struct ValueCase {
  std::string_view text;
  double expected;
};

// Precedence, associativity and constants, each value worked out by hand.
constexpr ValueCase value_cases[] = {
    {"1+2*3", 7},
    {"(1+2)*3", 9},
    {"8/4/2", 1},    // left to right
    {"10-4-3", 3},   // left to right
    {"2^3^2", 512},  // right to left: 2^(3^2)
    {"-2^2", -4},    // ^ binds tighter than unary minus
    {"2^-1", 0.5},   // unary minus in the exponent
    {"--3", 3},
    {"-ref(a)*ref(b)", -6},
    {"2*-ref(a)", -4},
    {"1.", 1},
    {"2.114", 2.114},
    {".5", 0.5},
    {"4.49689E+01", 44.9689},
    {"1e-3*1000", 1},
    {"exp(0)", 1},
    {"exp(1.)", 2.718281828459045},
    {" ref(a) + ref(b) ", 5},
    {"ref(slot_depth_-6)", 7.5},  // widened section number in a name
    {"ref(a)/4*exp(1./(2.114*(ref(b))^1.134))",
     0.5 * std::exp(1.0 / (2.114 * std::pow(3.0, 1.134)))},
};

TEST(ExpressionValue, FollowsPrecedenceAndAssociativity) {
  for (const ValueCase& c : value_cases) {
    const geometry_reader::ExpressionParse parse = geometry_reader::parse_expression(c.text, 1, 1);
    // Stops the test on a parse failure, since the evaluation below needs a complete expression.
    ASSERT_EQ(parse.status, ExpressionStatus::ok) << c.text << ": " << parse.error.message;
    const geometry_reader::ExpressionValue value =
        geometry_reader::evaluate_expression(parse.expression, lookup);
    ASSERT_TRUE(value.ok) << c.text << ": " << value.error.message;
    // Allows the few units of rounding difference that exp and decimal fractions bring.
    EXPECT_DOUBLE_EQ(value.value, c.expected) << c.text;
  }
}

struct ErrorCase {
  std::string_view text;
  ExpressionStatus status;
  int column;  // in the file, the expression starting at column 22 of line 40
  std::string_view message;
};

// Columns are 22 plus the offset in the text. "(ref(a)+1" has nine characters, so its end is at
// 31, while the message points back to the open parenthesis at 22. A malformed number is placed at
// its first character, not at the one that spoils it. The status for '#' depends on position:
// after an operand it is an unknown operator, where an operand should start it is an unexpected
// character.
constexpr ErrorCase error_cases[] = {
    {"(ref(a)+1", ExpressionStatus::syntax_error, 31, "missing ')' for the '(' at column 22"},
    {"ref(a", ExpressionStatus::syntax_error, 27, "missing ')'"},
    {"ref(a))", ExpressionStatus::syntax_error, 28, "')' without a matching '('"},
    {"ref(a)%2", ExpressionStatus::unknown_operator, 28, "unknown operator '%'"},
    {"(1&2)", ExpressionStatus::unknown_operator, 24, "unknown operator '&'"},
    {"2**3", ExpressionStatus::syntax_error, 24, "before '*'"},
    {"1+", ExpressionStatus::syntax_error, 24, "found the end of the expression"},
    {"", ExpressionStatus::syntax_error, 22, "found the end of the expression"},
    {"+1", ExpressionStatus::syntax_error, 22, "before '+'"},
    {"sin(1)", ExpressionStatus::syntax_error, 22, "unknown function 'sin'"},
    {"ref a", ExpressionStatus::syntax_error, 26, "expected '(' after 'ref'"},
    {"ref(1)", ExpressionStatus::syntax_error, 26, "expected a variable name"},
    {"1 2", ExpressionStatus::syntax_error, 24, "expected an operator before '2'"},
    {"1.2.3", ExpressionStatus::malformed_number, 22, "malformed number"},
    {"2e+", ExpressionStatus::malformed_number, 22, "malformed number"},
    {"1e999", ExpressionStatus::malformed_number, 22, "out of range"},
    {"1#", ExpressionStatus::unknown_operator, 23, "unknown operator '#'"},
    {"#", ExpressionStatus::unexpected_character, 22, "unexpected '#'"},
};

TEST(ExpressionParse, ReportsLineColumnAndReason) {
  for (const ErrorCase& c : error_cases) {
    // A start other than 1, 1 shows up errors counted from the start of the text instead of the
    // file.
    const geometry_reader::ExpressionParse parse =
        geometry_reader::parse_expression(c.text, 40, 22);
    EXPECT_EQ(parse.status, c.status) << c.text;
    EXPECT_EQ(parse.error.line, 40) << c.text;
    EXPECT_EQ(parse.error.column, c.column) << c.text;
    EXPECT_NE(parse.error.message.find(c.message), std::string::npos)
        << c.text << ": " << parse.error.message;
  }
}

TEST(ExpressionParse, RefusesNestingDeeperThanAFileNeeds) {
  // The closing parentheses balance, so depth is the only ground for refusal. A parser that
  // descends a level per parenthesis needs such a limit to return a status before the stack runs
  // out.
  const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
  EXPECT_EQ(geometry_reader::parse_expression(deep, 1, 1).status, ExpressionStatus::too_deep);
  // Each minus applies to the operand after it, so a run of them nests like parentheses and has to
  // meet a limit too.
  const std::string minus = std::string(100000, '-') + "1";
  EXPECT_EQ(geometry_reader::parse_expression(minus, 1, 1).status, ExpressionStatus::too_deep);
  const std::string shallow = std::string(50, '(') + "1" + std::string(50, ')');
  EXPECT_EQ(geometry_reader::parse_expression(shallow, 1, 1).status, ExpressionStatus::ok);
}

TEST(ExpressionValue, LongChainsEvaluateWithoutRecursion) {
  std::string sum = "1";
  // Addition groups to the left, so the tree can be 100000 operators deep on one side though the
  // text has no nesting. The depth limit must not count such a chain. The sum of 100001 ones is
  // exact in a double, which allows EXPECT_EQ.
  for (int i = 0; i < 100000; ++i) sum += "+1";
  const geometry_reader::ExpressionParse parse = geometry_reader::parse_expression(sum, 1, 1);
  ASSERT_EQ(parse.status, ExpressionStatus::ok);
  const geometry_reader::ExpressionValue value =
      geometry_reader::evaluate_expression(parse.expression, lookup);
  ASSERT_TRUE(value.ok);
  EXPECT_EQ(value.value, 100001);
}

struct FailureCase {
  std::string_view text;
  int column;  // of the operator or reference at fault, text starting at column 1
  std::string_view message;
};

// Positions point at the operator, or at the first letter of a function or reference. In
// "(0-ref(a))^0.5" the ^ is the eleventh character, and -2 to the power 0.5 has no real value.
// 1e300*1e300 would be 1e600, beyond the double maximum of about 1.8e308.
constexpr FailureCase failure_cases[] = {
    {"1/ref(zero)", 2, "division by zero"},
    {"(0-ref(a))^0.5", 11, "negative number raised to a non-integer power"},
    {"ref(zero)^-1", 10, "zero raised to a negative power"},
    {"exp(1000)", 1, "exp overflows"},
    {"1e300*1e300", 6, "result too large"},
    {"ref(a)+ref(missing)", 8, "'missing' has no value"},
};

TEST(ExpressionValue, NamesTheOperationThatGaveNoFiniteNumber) {
  for (const FailureCase& c : failure_cases) {
    const geometry_reader::ExpressionParse parse = geometry_reader::parse_expression(c.text, 3, 1);
    // These texts are valid, so the failure has to come from evaluation and not from parsing.
    ASSERT_EQ(parse.status, ExpressionStatus::ok) << c.text;
    const geometry_reader::ExpressionValue value =
        geometry_reader::evaluate_expression(parse.expression, lookup);
    EXPECT_FALSE(value.ok) << c.text;
    EXPECT_EQ(value.error.line, 3) << c.text;
    EXPECT_EQ(value.error.column, c.column) << c.text;
    // Compares the whole message, where the parse error table looks only for a part of it.
    EXPECT_EQ(value.error.message, c.message) << c.text;
  }
}

TEST(ExpressionReferences, EachNameOnceInOrderOfAppearance) {
  const geometry_reader::ExpressionParse parse =
      geometry_reader::parse_expression("-ref(b)-ref(a)-(ref(b)+ref(c))*ref(a)", 1, 1);
  ASSERT_EQ(parse.status, ExpressionStatus::ok);
  const auto refs = geometry_reader::references_of(parse.expression);
  // The text has five references to three names; the second b and the second a add nothing.
  ASSERT_EQ(refs.size(), 3u);
  EXPECT_EQ(refs[0]->name, "b");
  EXPECT_EQ(refs[1]->name, "a");
  EXPECT_EQ(refs[2]->name, "c");
  // c first occurs after "-ref(b)-ref(a)-(ref(b)+", which is 23 characters long.
  EXPECT_EQ(refs[2]->column, 24);
}

}  // namespace
