/*
 * Checks evaluate_variables on files made of variable blocks only. Each test builds its text with
 * blocks, parses and evaluates it with evaluate, then looks at the values found and, through
 * has_problem, at the problems listed. Expected line numbers follow from a variable's position in
 * the list, so inserting or reordering pairs shifts them. The common rule under test is that a bad
 * variable costs only itself and those depending on it, while the rest still get values.
 */
#include "geometry_reader/evaluation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "geometry_reader/parser.h"

namespace {

// Variable blocks from (name, value) pairs, five lines each as corrhorn writes them: the
// block of the i-th pair (from 0) starts on line 5i+1 and its value on line 5i+3, column 22.
std::string blocks(const std::vector<std::pair<std::string_view, std::string_view>>& variables) {
  std::string text;
  for (const auto& [name, value] : variables) {
    text += std::string(name) + "  real_variable\n(\n  value            : " + std::string(value) +
            "\n)\n\n";
  }
  return text;
}

geometry_reader::VariableValues evaluate(const std::string& text) {
  const geometry_reader::ParseResult parse = geometry_reader::parse_geometry_file(text);
  // ASSERT_EQ can't be used in a function that returns a value, so a failed parse is recorded here
  // and evaluation still goes ahead.
  EXPECT_EQ(parse.status, geometry_reader::ParseStatus::ok) << parse.error.message;
  return geometry_reader::evaluate_variables(parse.file);
}

// True when exactly one problem holds `part`, on `line`.
::testing::AssertionResult has_problem(const geometry_reader::VariableValues& values, int line,
                                       std::string_view part) {
  // Counting the matches instead of stopping at the first makes a problem reported twice fail as
  // well. The text gathered in all lets the failure message show what was reported instead.
  int found = 0;
  std::string all;
  for (const geometry_reader::Diagnostic& d : values.problems) {
    all += "\n  " + std::to_string(d.line) + ": " + d.message;
    if (d.line == line && d.message.find(part) != std::string::npos) ++found;
  }
  if (found == 1) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected one problem with \"" << part << "\" on line "
                                       << line << ", found " << found << " among:" << all;
}

TEST(VariableEvaluation, EachVariableOnceAfterThoseItRefersTo) {
  // Used before defined, and shared by two others.
  const auto values = evaluate(blocks({{"c", "\"ref(b)*ref(a)\""},
                                       {"d", "\"ref(b)+ref(c)\""},
                                       {"b", "\"ref(a)+1\""},
                                       {"a", "  2.00000E+00"}}));
  EXPECT_TRUE(values.problems.empty());
  EXPECT_EQ(values.values.size(), 4u);
  // Worked from the last block back: a = 2, b = 2 + 1 = 3, c = 3 * 2 = 6, d = 3 + 6 = 9.
  EXPECT_EQ(values.find("a"), 2.0);
  EXPECT_EQ(values.find("b"), 3.0);
  EXPECT_EQ(values.find("c"), 6.0);
  EXPECT_EQ(values.find("d"), 9.0);
}

TEST(VariableEvaluation, UndefinedNameReportedAndTheRestEvaluates) {
  const auto values = evaluate(
      blocks({{"x3", "\"-ref(slot_depth_0)-ref(ridge)-ref(slot_depth_0)+ref(slot_depth_1)\""},
              {"ridge", "  1.00000E+00"},
              {"uses_x3", "\"ref(x3)*2\""},
              {"fine", "\"ref(ridge)*3\""}}));
  // An undefined name is reported on the line of the value that uses it, once per name although
  // slot_depth_0 occurs twice. A variable that merely depends on a failed one is reported on the
  // first line of its own block: uses_x3 has index 2, so 5 * 2 + 1 = 11.
  EXPECT_TRUE(has_problem(values, 3, "undefined variable 'slot_depth_0' in variable 'x3'"));
  EXPECT_TRUE(has_problem(values, 3, "undefined variable 'slot_depth_1' in variable 'x3'"));
  EXPECT_TRUE(has_problem(values, 11, "'uses_x3' not evaluated: 'x3' has no value"));
  EXPECT_EQ(values.problems.size(), 3u);
  // The opening quote is at column 22 and the minus sign at 23.
  EXPECT_EQ(values.problems[0].column, 24);  // the first ref(slot_depth_0)
  EXPECT_FALSE(values.find("x3"));
  EXPECT_FALSE(values.find("uses_x3"));
  EXPECT_EQ(values.find("fine"), 3.0);
}

TEST(VariableEvaluation, CycleReportedByNameAndTheRestEvaluates) {
  const auto values = evaluate(blocks({{"a", "\"ref(b)+1\""},
                                       {"b", "\"ref(c)*2\""},
                                       {"c", "\"ref(a)-ref(free)\""},
                                       {"free", "  1.00000E+00"},
                                       {"after", "\"ref(c)\""},
                                       {"self", "\"ref(self)\""}}));
  // The whole cycle gives one problem, placed at its first variable in the file; b and c get none
  // of their own, which the total of three confirms. A variable outside the cycle that refers into
  // it, such as after, is reported as a dependent.
  EXPECT_TRUE(has_problem(values, 1, "cycle of references: a -> b -> c -> a"));
  EXPECT_TRUE(has_problem(values, 21, "'after' not evaluated: 'c' has no value"));
  EXPECT_TRUE(has_problem(values, 26, "cycle of references: self -> self"));
  EXPECT_EQ(values.problems.size(), 3u);
  EXPECT_EQ(values.find("free"), 1.0);
  for (const char* name : {"a", "b", "c", "after", "self"}) EXPECT_FALSE(values.find(name)) << name;
}

TEST(VariableEvaluation, BadExpressionOrArithmeticNamesTheVariable) {
  const auto values = evaluate(blocks({{"nslot", "  0"},
                                       {"slot_w", "\"(2-1)/ref(nslot)-1\""},
                                       {"axis_len", "\"ref(slot_w)+1\""},
                                       {"broken", "\"(1+2\""},
                                       {"good", "\"ref(nslot)+4\""}}));
  EXPECT_TRUE(has_problem(values, 8, "in variable 'slot_w': division by zero"));
  EXPECT_TRUE(has_problem(values, 11, "'axis_len' not evaluated: 'slot_w' has no value"));
  EXPECT_TRUE(has_problem(values, 18, "in variable 'broken': missing ')'"));
  EXPECT_EQ(values.problems.size(), 3u);
  EXPECT_EQ(values.find("good"), 4.0);
}

TEST(VariableEvaluation, SecondDefinitionReportedFirstUsed) {
  const auto values =
      evaluate(blocks({{"a", "  1.00000E+00"}, {"a", "  2.00000E+00"}, {"b", "\"ref(a)\""}}));
  // The repeat is reported at its own block, and b evaluates to 1 from the first definition, so a
  // duplicate doesn't block its dependents.
  EXPECT_TRUE(has_problem(values, 6, "variable 'a' defined again (first on line 1)"));
  EXPECT_EQ(values.find("b"), 1.0);
}

}  // namespace
