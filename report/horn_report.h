#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/design_checks.h"
#include "report/diagnostic.h"
#include "report/geometry_file.h"
#include "report/horn.h"
#include "report/variable_evaluation.h"

namespace report {

// Everything corrhorn-report tells about one geometry file.
struct HornReport {
  std::string file_name;
  GeometryFile file;
  VariableValues variables;
  Horn horn;
  std::vector<Warning> warnings;
  std::vector<Diagnostic> problems;  // what could not be evaluated, in file order
};

// How far loading got.
enum class LoadStatus {
  ok,          // read, parsed and fully evaluated
  incomplete,  // read and parsed; some values could not be evaluated (see `problems`)
  malformed,   // the file does not follow the object syntax (see `message`)
  unreadable,  // the file could not be read (see `message`)
};

struct LoadResult {
  LoadStatus status = LoadStatus::ok;
  std::string message;  // for malformed and unreadable files, naming the file and the place
  HornReport report;
};

// Parses, evaluates and checks the text of a geometry file called `name`.
LoadResult load_text(std::string_view text, std::string_view name);

// Reads the file at `path`, then as load_text.
LoadResult load_file(const std::string& path);

}  // namespace report
