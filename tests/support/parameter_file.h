// Test support: file mode, with the parameter file's content given as text.
#pragma once

#include <string_view>

#include "support/console_capture.h"

namespace testsupport {

// Writes the content to a parameter file, opens it on its channel and makes
// it the current input source; the destructor returns to the console.
class ParameterFileMode {
 public:
  explicit ParameterFileMode(std::string_view content);
  ~ParameterFileMode();
  ParameterFileMode(const ParameterFileMode&) = delete;
  ParameterFileMode& operator=(const ParameterFileMode&) = delete;

 private:
  TempDir dir_;
};

}  // namespace testsupport
