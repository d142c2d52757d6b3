#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geometry_reader/diagnostic.h"
#include "geometry_reader/evaluation.h"
#include "geometry_reader/horn.h"
#include "geometry_reader/parser.h"

namespace geometry_reader {

// A geometry file read, parsed and evaluated, with the horn it describes.
struct EvaluatedFile {
  std::string file_name;
  GeometryFile file;
  VariableValues variables;
  Horn horn;
  std::vector<Diagnostic> problems;  // what could not be evaluated, in file order
};

// How far loading got.
enum class LoadStatus {
  ok,          // read, parsed and fully evaluated
  incomplete,  // read and parsed; some values could not be evaluated (see `problems`)
  malformed,   // the file does not follow the object syntax (see `detail`)
  unreadable,  // the file could not be read, or holds a line or bytes beyond any geometry file
};

struct LoadResult {
  LoadStatus status = LoadStatus::ok;
  std::string detail;  // for malformed and unreadable files, naming the file and the place
  EvaluatedFile evaluated;
};

// Parses and evaluates the text of a geometry file called `name`, and builds its horn.
LoadResult load_text(std::string_view text, std::string_view name);

// Reads the file at `path` within the bounds of file_bytes.h, then as load_text.
LoadResult load_file(const std::string& path);

}  // namespace geometry_reader
