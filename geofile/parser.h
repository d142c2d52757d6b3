#pragma once

#include <string_view>

#include "geofile/diagnostic.h"
#include "geofile/geometry_file.h"

namespace geofile {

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

}  // namespace geofile
