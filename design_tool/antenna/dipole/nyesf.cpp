/*
 * Reads one fixed-width answer from the current input unit and looks its characters up in a table
 * built at compile time, until one of them has a meaning.
 */
#include "antenna/dipole/nyesf.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "textio/channel_numbers.h"
#include "textio/reading.h"
#include "textio/record.h"

namespace {

constexpr std::size_t answer_length = 20;

// Meaning of every character: yes, no, or undecided (not decisive).
constexpr std::array<std::int8_t, 256> letter_meaning = [] {
  // Zero equals `nyes_undecided`, so characters not listed below need no entry of their own.
  std::array<std::int8_t, 256> meaning{};
  for (char letter : std::string_view("yYsSdDjJ"))
    meaning[static_cast<unsigned char>(letter)] = nyes_yes;
  for (char letter : std::string_view("nN")) meaning[static_cast<unsigned char>(letter)] = nyes_no;
  return meaning;
}();

// A plain char may be signed; without the cast a byte above 127 could become a negative index.
std::int8_t meaning_of(char c) { return letter_meaning[static_cast<unsigned char>(c)]; }

}  // namespace

std::int32_t NYES(std::int32_t& result) {
  result = nyes_undecided;
  std::array<char, answer_length> answer;
  answer.fill(' ');
  textio::read_text(INPUTL, answer);

  if (INPUTL == textio::parameter_unit) {
    const std::string_view text(answer.data(), answer.size());
    // clang-format off
    textio::write_record(textio::console_output_unit,
                         {textio::Literal{" "}, textio::TextField{text, answer_length}});
    // clang-format on
  }

  // Position decides, not the word: "maybe" is a yes through its y, and "unsure" a no because n
  // comes before s.
  const auto decisive = std::find_if(answer.begin(), answer.end(),
                                     [](char c) { return meaning_of(c) != nyes_undecided; });
  if (decisive != answer.end()) result = meaning_of(*decisive);
  return result;
}
