#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "geofile/diagnostic.h"
#include "geofile/geometry_file.h"

namespace geofile {

// The values of the variables of a geometry file.
struct VariableValues {
  std::map<std::string, double> values;  // every variable that has a value
  std::vector<std::string> order;        // the variables in the order they were evaluated
  std::vector<Diagnostic> problems;      // undefined names, cycles, bad expressions, ...

  std::optional<double> find(const std::string& name) const;
};

// Evaluates every variable once, each after the variables it refers to. A reference to an
// undefined variable, a cycle, an expression that does not parse or a result that is not a
// finite number is reported by name, and the variable and those that need it stay without
// value; the rest still evaluates. A name defined twice is reported and its first block used.
VariableValues evaluate_variables(const GeometryFile& file);

}  // namespace geofile
