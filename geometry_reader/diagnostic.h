#pragma once

#include <string>
#include <string_view>

namespace geometry_reader {

// A message tied to a place in the geometry file. Lines and columns count from 1;
// a line of 0 means the message concerns the whole file.
struct Diagnostic {
  int line = 0;
  int column = 0;
  std::string message;
};

// "FILE: line L, column C: message" (or "FILE: message" for the whole file).
inline std::string describe(const Diagnostic& diagnostic, std::string_view file_name) {
  std::string text(file_name);
  text += ": ";
  if (diagnostic.line > 0) {
    text += "line " + std::to_string(diagnostic.line);
    if (diagnostic.column > 0) text += ", column " + std::to_string(diagnostic.column);
    text += ": ";
  }
  text += diagnostic.message;
  return text;
}

}  // namespace geometry_reader
