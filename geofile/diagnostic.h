#pragma once

#include <string>
#include <string_view>

namespace geofile {

// A message tied to a place in the geometry file. Lines and columns count from 1;
// a line of 0 means the message concerns the whole file.
struct Diagnostic {
  int line = 0;
  int column = 0;
  std::string message;
};

// "FILE: line L, column C: message" (or "FILE: message" for the whole file).
std::string describe(const Diagnostic& diagnostic, std::string_view file_name);

}  // namespace geofile
