#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry_reader/diagnostic.h"

namespace geometry_reader {

// An expression of the geometry file: ref(name), + - * / ^, unary minus, parentheses, exp and
// decimal constants.

enum class ExprKind { number, reference, negate, add, subtract, multiply, divide, power, exp };

// One node. Operands come before the node that uses them, so the nodes can be evaluated in
// order, and the last node is the whole expression.
struct ExprNode {
  ExprKind kind = ExprKind::number;
  double number = 0;  // a constant
  std::string name;   // the variable of a reference
  int line = 0;
  int column = 0;  // of the constant, "ref", operator or "exp"
  int left = -1;   // operand (the only one of negate and exp)
  int right = -1;  // second operand of a binary operator
};

struct Expression {
  std::vector<ExprNode> nodes;
};

// Why parsing an expression stopped.
enum class ExpressionStatus {
  ok,
  unexpected_character,  // a character that is no part of an expression
  unknown_operator,      // a character where an operator belongs that is not + - * / ^
  malformed_number,      // a constant such as "1.2.3" or "1e"
  syntax_error,          // a missing operand or parenthesis, an unknown function, ...
  too_deep,              // nesting beyond what a geometry file needs
};

struct ExpressionParse {
  Expression expression;
  ExpressionStatus status = ExpressionStatus::ok;
  Diagnostic error;
};

// Parses `text`, whose first character stands in the file at `line`, `first_column`. ^ binds
// tighter than unary minus and groups from the right: -2^2 is -4 and 2^3^2 is 512.
ExpressionParse parse_expression(std::string_view text, int line, int first_column);

// Names of the variables an expression refers to, each once, in order of first appearance,
// with the node where it first appears.
std::vector<const ExprNode*> references_of(const Expression& expression);

// The value of a variable, or nothing when it has none.
using VariableLookup = std::function<std::optional<double>(const std::string&)>;

struct ExpressionValue {
  bool ok = false;
  double value = 0;
  Diagnostic error;  // a division by zero, an overflow, a variable without value, ...
};

// Evaluates in double precision; every intermediate result must be a finite number.
ExpressionValue evaluate_expression(const Expression& expression, const VariableLookup& lookup);

}  // namespace geometry_reader
