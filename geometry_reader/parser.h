#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geometry_reader/diagnostic.h"

namespace geometry_reader {

// A geometry file as read, before any expression is evaluated.

enum class ValueKind {
  number,      // a plain number, in `number` (as written in `text`)
  expression,  // a double-quoted expression, its text without the quotes in `text`
  unit_name,   // a unit name alone, in `text`
  table,       // rows of values, in `rows`
};

struct Value {
  ValueKind kind = ValueKind::number;
  double number = 0;
  std::string text;
  int line = 0;
  int column = 0;    // of the number, unit name, or opening double quote
  std::string unit;  // the unit name after a number or expression ("mm", "S/m"), or ""
  int unit_line = 0;
  int unit_column = 0;
  std::vector<std::vector<Value>> rows;
};

struct Attribute {
  std::string name;
  int line = 0;
  int column = 0;
  Value value;
};

// "name  real_variable ( value : ... )".
struct VariableBlock {
  std::string name;
  int line = 0;
  int column = 0;
  Value value;
};

// A section or the horn exterior, with its attributes in file order.
struct ObjectBlock {
  std::string name;
  std::string type;
  int line = 0;
  int column = 0;
  std::vector<Attribute> attributes;

  const Attribute* find(std::string_view attribute) const;
};

// A "ref(name)" outside expressions: an entry of the scatterer list, or the exterior reference.
struct ObjectReference {
  std::string name;
  int line = 0;
  int column = 0;
};

struct GeometryFile {
  std::vector<ObjectReference> scatterer_list;
  bool list_closed = false;  // the last entry ends "))," as it does before the exterior reference
  bool has_scatterers_line = false;
  ObjectReference scatterers_line;  // "scatterers : sequence(ref(...))"
  std::vector<VariableBlock> variables;
  std::vector<ObjectBlock> objects;
};

// Why parsing stopped.
enum class ParseStatus {
  ok,            // the whole file was read
  token_error,   // a character or constant that starts no token, an unclosed quote
  syntax_error,  // tokens in an order the object syntax does not allow, or an unknown construct
};

struct ParseResult {
  GeometryFile file;  // complete when the status is ok
  ParseStatus status = ParseStatus::ok;
  Diagnostic error;  // line, column and reason when the status is not ok
};

// Reads the object syntax: the scatterer reference list, the exterior reference line, variable
// blocks and object blocks (sections and the horn exterior with its nodes table). Expressions
// are kept as text; units, attribute names and object types are checked. Never throws.
ParseResult parse_geometry_file(std::string_view text);

}  // namespace geometry_reader
