#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "geometry_reader/diagnostic.h"
#include "geometry_reader/expression.h"
#include "geometry_reader/parser.h"

namespace geometry_reader {

// The values of the variables of a geometry file.
struct VariableValues {
  std::unordered_map<std::string, double> values;  // every variable that has a value
  std::vector<Diagnostic> problems;                // undefined names, cycles, bad expressions, ...

  std::optional<double> find(const std::string& name) const;
};

// Evaluates every variable once, each after the variables it refers to. A reference to an
// undefined variable, a cycle, an expression that does not parse or a result that is not a
// finite number is reported by name, and the variable and those that need it stay without
// value; the rest still evaluates. A name defined twice is reported and its first block used.
VariableValues evaluate_variables(const GeometryFile& file);

// An expression of the file and what it belongs to, for messages.
struct ExpressionSite {
  std::string where;  // "variable 'slot_w'", "section 'axial_corrugation_1' slot_width"
  // The block whose value the expression is, or nullptr for an object attribute. A variable
  // reports every undefined name it refers to, and a reference without value once, at its
  // block; an attribute reports only its first such reference, where it stands.
  const VariableBlock* variable = nullptr;
};

// Whether the file has a variable block of that name, with or without value.
using DefinedName = std::function<bool(const std::string&)>;

// Parses a double-quoted expression of the file; a failure goes to `problems` as
// "in WHERE: reason".
std::optional<Expression> parse_value(const Value& value, const ExpressionSite& site,
                                      std::vector<Diagnostic>& problems);

// The value of a parsed expression of the file, from the values found so far. A reference to an
// undefined or valueless variable, or a result that is not a finite number, goes to `problems`
// and gives nothing.
std::optional<double> evaluate_in_file(const Expression& expression, const ExpressionSite& site,
                                       const VariableValues& values, const DefinedName& defined,
                                       std::vector<Diagnostic>& problems);

}  // namespace geometry_reader
