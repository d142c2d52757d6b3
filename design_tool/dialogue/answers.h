// Internal to the dialogue: questions, answers and their echo in file mode.
#pragma once

#include <span>
#include <string_view>

#include "design/design.h"
#include "textio/channel_numbers.h"
#include "textio/reading.h"
#include "textio/record.h"

namespace dialogue::detail {

// Writes a prompt; the console cursor stays after it.
void ask(std::string_view prompt);

// Answers come from the parameter file.
inline bool file_mode() { return INPUTL == textio::parameter_unit; }

// Free-form read of the values from the current input source, echoed in file mode.
template <class... Value>
void answer(Value&... values) {
  textio::read_values(INPUTL, {&values...});
  if (file_mode()) textio::write_freeform(textio::console_output_unit, {values...});
}

// A text answer (a file name), echoed in file mode as a blank and the text.
void answer_text(std::span<char> text);

// Step 1: " File input? "; a yes opens the parameter file and reads from it.
void choose_input_source();

// Step 8 for input mode 2: the aperture radius from a gain; may stop the run.
void aperture_from_gain(design::Design& d);

}  // namespace dialogue::detail
