/*
 * Puts prompts on the console and takes text answers from the current input unit, repeating those
 * that came from the parameter file.
 */
#include "dialogue/answers.h"

#include "textio/textio.h"

namespace dialogue::detail {

void ask(std::string_view prompt) {
  textio::write_record(textio::console_output_unit,
                       {textio::Literal{prompt}, textio::KeepLineOpen{}});
}

void answer_text(std::span<char> text) {
  textio::read_text(INPUTL, text);
  // Spans the caller's whole buffer, so a 40-character array is echoed 40 wide.
  std::string_view read(text.data(), text.size());
  if (file_mode())
    // clang-format off
    textio::write_record(textio::console_output_unit,
                         {textio::Literal{" "},
                          textio::TextField{read, static_cast<int>(read.size())}});
  // clang-format on
}

}  // namespace dialogue::detail
