// Internal to the dialogue: questions, answers and their echo in file mode.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dialogue::detail {

// Writes a prompt; the console cursor stays after it.
void ask(std::string_view prompt);

// Free-form reads from the current input source, echoed in file mode.
void answer(float& value);
void answer(std::int32_t& value);
void answer(float& first, float& second);

// A text answer (a file name), echoed in file mode as a blank and the text.
void answer_text(std::span<char> text);

// Step 1: " File input? "; a yes opens the parameter file and reads from it.
void choose_input_source();

// Step 8 for input mode 2: the aperture radius from a gain; may stop the run.
void aperture_from_gain();

}  // namespace dialogue::detail
