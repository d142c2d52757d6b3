#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace geometry_reader {

// Character classes and scanners shared by the file tokenizer and the expression tokenizer.

bool is_digit(char c);
// A digit or a decimal point: the first character of an unsigned number.
bool is_number_start(char c);
bool is_name_start(char c);

// End of the name that starts at `from` (is_name_start holds there). A name holds letters,
// digits and underscores, and a minus sign right after an underscore and before a digit, as in
// the widened section numbers "slot_depth_-6" of a design with a negative slot count.
std::size_t scan_name(std::string_view text, std::size_t from);

// What scan_number found.
enum class NumberStatus {
  ok,            // a decimal constant, its value in `value`
  malformed,     // digits run into letters, an exponent without digits, or no digit at all
  out_of_range,  // well formed, but beyond the range of a double
};

struct ScannedNumber {
  NumberStatus status = NumberStatus::malformed;
  std::size_t end = 0;  // first character after the constant
  double value = 0;
};

// Scans an unsigned decimal constant at `from`: digits with an optional point ("1.", "2.114",
// ".5") and an optional exponent ("4.49689E+01"), converted in double precision.
ScannedNumber scan_number(std::string_view text, std::size_t from);

// The character as it appears in a message: 'x', or its code when it cannot be shown.
std::string shown_character(char c);
// The same for the character at `at` of `text`, naming a byte-order mark (UTF-8 or UTF-16) that
// starts there.
std::string shown_character(std::string_view text, std::size_t at);

}  // namespace geometry_reader
