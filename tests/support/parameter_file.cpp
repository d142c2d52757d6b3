/*
 * Writes the text to a file and makes that file's channel the input source while the object lives.
 */
#include "support/parameter_file.h"

#include <fstream>
#include <string>

#include "textio/channel_numbers.h"
#include "textio/files.h"

namespace testsupport {

ParameterFileMode::ParameterFileMode(std::string_view content) {
  const std::string path = dir_.file("horn.par");
  // The temporary stream closes with this statement, so the text is written out before the channel
  // opens.
  std::ofstream(path, std::ios::binary) << content;
  textio::open_file(textio::parameter_unit, path);
  INPUTL = textio::parameter_unit;
}

ParameterFileMode::~ParameterFileMode() {
  INPUTL = textio::console_input_unit;
  textio::close_file(textio::parameter_unit);
}

}  // namespace testsupport
