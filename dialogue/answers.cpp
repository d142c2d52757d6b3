/*
 * Puts questions on the console and reads the answers from the unit that INPUTL names. An answer
 * taken from the parameter file is written back to the console after the read, so the transcript
 * still shows a value behind each question.
 */
#include "dialogue/answers.h"

#include "textio/textio.h"

namespace dialogue::detail {

namespace {

bool file_mode() { return INPUTL == textio::parameter_unit; }

}  // namespace

void ask(std::string_view prompt) {
  textio::write_record(textio::console_output_unit, {textio::Literal{prompt}, textio::KeepLineOpen{}});
}

void answer(float& value) {
  textio::read_values(INPUTL, {&value});
  if (file_mode()) textio::write_freeform(textio::console_output_unit, {value});
}

void answer(std::int32_t& value) {
  textio::read_values(INPUTL, {&value});
  if (file_mode()) textio::write_freeform(textio::console_output_unit, {value});
}

void answer(float& first, float& second) {
  textio::read_values(INPUTL, {&first, &second});
  if (file_mode()) textio::write_freeform(textio::console_output_unit, {first, second});
}

void answer_text(std::span<char> text) {
  textio::read_text(INPUTL, text);
  // The view spans the whole buffer without looking for an end, so a 40-character name is echoed
  // at its full width of 40.
  std::string_view read(text.data(), text.size());
  if (file_mode())
    textio::write_record(textio::console_output_unit,
                         {textio::Literal{" "},
                          textio::TextField{read, static_cast<int>(read.size())}});
}

}  // namespace dialogue::detail
