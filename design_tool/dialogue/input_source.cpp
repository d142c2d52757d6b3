/*
 * Decides whether later answers come from the console or from a named file, by switching `INPUTL`.
 */
#include <array>

#include "antenna/dipole/nyesf.h"
#include "dialogue/answers.h"
#include "textio/textio.h"

namespace dialogue::detail {

void choose_input_source() {
  ask(" File input? ");
  std::int32_t file_input = 0;
  // An undecided answer counts as a no and leaves the console in use.
  if (NYES(file_input) != 1) return;
  ask(" Enter input file ");
  std::array<char, 40> param_file_name{};
  textio::read_text(textio::console_input_unit, param_file_name);
  textio::open_file(textio::parameter_unit,
                    std::string_view(param_file_name.data(), param_file_name.size()));
  // Switched after the open, so later reads find the unit connected.
  INPUTL = textio::parameter_unit;
}

}  // namespace dialogue::detail
