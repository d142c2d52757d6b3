/*
 * Sorts characters into classes and finds where a name or an unsigned number that starts at a
 * given index ends. The scanners keep no state between calls, so a caller moves its own position
 * to the end they return. A sign in front of a number is left to the caller. Unprintable bytes and
 * byte-order marks are turned into words for messages.
 */
#include "geometry_reader/lexical.h"

#include <charconv>
#include <system_error>

namespace geometry_reader {
namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::size_t skip_digits(std::string_view text, std::size_t at) {
  while (at < text.size() && is_digit(text[at])) ++at;
  return at;
}

}  // namespace

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_number_start(char c) { return is_digit(c) || c == '.'; }
bool is_name_start(char c) { return is_letter(c) || c == '_'; }

std::size_t scan_name(std::string_view text, std::size_t from) {
  std::size_t at = from;
  while (at < text.size()) {
    const char c = text[at];
    if (is_letter(c) || is_digit(c) || c == '_') {
      ++at;
    } else if (c == '-' && at > from && text[at - 1] == '_' && at + 1 < text.size() &&
               is_digit(text[at + 1])) {
      // In "slot_depth_-6" the minus follows an underscore and precedes a digit, so it joins the
      // name; in "a-6" the name ends after "a".
      ++at;
    } else {
      break;
    }
  }
  return at;
}

ScannedNumber scan_number(std::string_view text, std::size_t from) {
  ScannedNumber result;
  std::size_t at = skip_digits(text, from);
  bool has_digit = at > from;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = at + 1;
    at = skip_digits(text, fraction);
    has_digit = has_digit || at > fraction;
  }
  // Set before the first return, so that a caller can quote rejected text: from index 0, "2E+"
  // ends at 3 and "1.5x" also ends at 3, before the x.
  result.end = at;
  if (!has_digit) return result;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t digits_end = skip_digits(text, exponent);
    result.end = digits_end;
    if (digits_end == exponent) return result;
    at = digits_end;
  }
  if (at < text.size() && (is_name_start(text[at]) || text[at] == '.')) {
    result.end = at;
    return result;
  }
  // A leading point is not accepted by from_chars everywhere; read ".5" as "0.5".
  std::string digits;
  if (text[from] == '.') digits = "0";
  digits.append(text.substr(from, at - from));
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), result.value);
  if (error == std::errc::result_out_of_range) {
    result.status = NumberStatus::out_of_range;
    return result;
  }
  if (error != std::errc() || end != digits.data() + digits.size()) return result;
  result.status = NumberStatus::ok;
  return result;
}

std::string shown_character(char c) {
  // The cast keeps bytes above 0x7f positive: 0xE9 is shown as code 233 even where char is signed.
  const auto code = static_cast<unsigned char>(c);
  if (code >= 0x21 && code < 0x7f) return std::string("'") + c + "'";
  return "character code " + std::to_string(code);
}

std::string shown_character(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  if (rest.starts_with("\xEF\xBB\xBF")) return "UTF-8 byte-order mark (bytes EF BB BF)";
  if (rest.starts_with("\xFF\xFE") || rest.starts_with("\xFE\xFF")) {
    return "UTF-16 byte-order mark: the file is not 8-bit text";
  }
  return shown_character(text[at]);
}

}  // namespace geometry_reader
