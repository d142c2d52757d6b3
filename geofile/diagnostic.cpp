/*
 * Turns a diagnostic into one line of text, adding the place only as far as it is known.
 */
#include "geofile/diagnostic.h"

namespace geofile {

std::string describe(const Diagnostic& diagnostic, std::string_view file_name) {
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

}  // namespace geofile
