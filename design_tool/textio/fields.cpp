#include "textio/fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "textio/copy_text.h"

namespace textio {

namespace {

// Right-aligns `text` in the field, or fills it with asterisks.
char* put_padded(char* at, std::string_view text, int width) {
  auto w = static_cast<std::size_t>(width);
  if (text.size() > w) return std::fill_n(at, w, '*');
  if (text.size() < w) at = std::fill_n(at, w - text.size(), ' ');
  return detail::copy_text(at, text);
}

// Infinity and NaN: the word from the field's second column, the rest blank.
char* put_word(char* at, std::string_view word, int width) {
  auto w = static_cast<std::size_t>(width);
  if (word.size() + 1 > w) return std::fill_n(at, w, '*');
  *at++ = ' ';
  at = std::copy(word.begin(), word.end(), at);
  return std::fill_n(at, w - word.size() - 1, ' ');
}

// The word for a value that is not finite; empty for a finite one.
std::string_view non_finite_word(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return {};
}

// Scientific text with `decimals` digits: "d.ddddE+xx"; zero is unsigned.
std::string_view scientific_text(char (&buffer)[64], float value, int decimals) {
  if (value == 0.0f) value = 0.0f;  // drops the sign of a negative zero
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  buffer[text.find('e')] = 'E';
  return text;
}

// Appends a field of exactly `width` characters rendered by `put`.
template <class Put>
void append_field(std::string& out, int width, Put put) {
  std::size_t old_size = out.size();
  out.resize(old_size + static_cast<std::size_t>(width));
  put(out.data() + old_size);
}

// Mantissa and exponent, or the word for a value that is not finite.
char* put_exponent_form(char* at, float value, int width, int decimals) {
  if (std::string_view word = non_finite_word(value); !word.empty())
    return put_word(at, word, width);
  char buffer[64];
  return put_padded(at, scientific_text(buffer, value, decimals), width);
}

}  // namespace

char* put_text(char* at, std::string_view value, int width) {
  auto w = static_cast<std::size_t>(width);
  if (value.size() >= w) return detail::copy_text(at, value.substr(0, w));
  at = std::fill_n(at, w - value.size(), ' ');
  return detail::copy_text(at, value);
}

char* put_integer(char* at, std::int32_t value, int width) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return put_padded(at, {buffer, static_cast<std::size_t>(result.ptr - buffer)}, width);
}

char* put_fixed(char* at, float value, int width, int decimals) {
  if (std::string_view word = non_finite_word(value); !word.empty())
    return put_word(at, word, width);
  char buffer[128];
  auto result = std::to_chars(buffer + 1, buffer + sizeof buffer, std::fabs(value),
                              std::chars_format::fixed, decimals);
  std::string_view digits(buffer + 1, static_cast<std::size_t>(result.ptr - buffer - 1));
  bool negative = value < 0.0f;
  // "0.xxx": the zero before the point is written only where it fits.
  if (digits.starts_with("0.") && static_cast<int>(digits.size()) + (negative ? 1 : 0) > width)
    digits.remove_prefix(1);
  if (negative) {
    buffer[digits.data() - buffer - 1] = '-';
    digits = std::string_view(digits.data() - 1, digits.size() + 1);
  }
  return put_padded(at, digits, width);
}

char* put_scientific(char* at, float value) {
  return put_exponent_form(at, value, scientific_width, 5);
}

char* put_freeform(char* at, std::int32_t value) {
  return put_integer(at, value, freeform_integer_width);
}

char* put_freeform(char* at, float value) {
  // Infinity and NaN fail the range test and take the exponent form's word.
  float magnitude = std::fabs(value);
  if (magnitude >= 1.0f && magnitude < 10000000.0f)
    return put_fixed(at, value, freeform_real_width, 6);
  return put_exponent_form(at, value, freeform_real_width, 6);
}

void append_text(std::string& out, std::string_view value, int width) {
  append_field(out, width, [&](char* at) { put_text(at, value, width); });
}

void append_integer(std::string& out, std::int32_t value, int width) {
  append_field(out, width, [&](char* at) { put_integer(at, value, width); });
}

void append_fixed(std::string& out, float value, int width, int decimals) {
  append_field(out, width, [&](char* at) { put_fixed(at, value, width, decimals); });
}

void append_scientific(std::string& out, float value) {
  append_field(out, scientific_width, [&](char* at) { put_scientific(at, value); });
}

void append_freeform(std::string& out, std::int32_t value) {
  append_field(out, freeform_integer_width, [&](char* at) { put_freeform(at, value); });
}

void append_freeform(std::string& out, float value) {
  append_field(out, freeform_real_width, [&](char* at) { put_freeform(at, value); });
}

}  // namespace textio
