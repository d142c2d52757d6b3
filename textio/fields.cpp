/*
 * Formats text and numbers as fixed-width fields at the end of a string. The numeric functions
 * write digits into a stack buffer, and append_padded then right-aligns them or fills the field
 * with asterisks. The real-number functions first let append_non_finite deal with NaN and
 * infinities. A call adds exactly the field's width, which keeps later columns in place.
 */
#include "textio/fields.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace textio {

namespace {

// The width must not be negative, as it is cast to an unsigned size.
void append_padded(std::string& out, std::string_view text, int width) {
  if (static_cast<int>(text.size()) > width) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  out.append(static_cast<std::size_t>(width) - text.size(), ' ');
  out.append(text);
}

// Infinity and NaN: the word from the field's second column, the rest blank.
void append_word(std::string& out, std::string_view word, int width) {
  // The leading blank counts too: Infinity needs 9 columns, -Infinity 10.
  if (static_cast<int>(word.size()) + 1 > width) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  out.push_back(' ');
  out.append(word);
  out.append(static_cast<std::size_t>(width) - word.size() - 1, ' ');
}

// True means the field is already written and the caller must stop.
bool append_non_finite(std::string& out, float value, int width) {
  if (std::isnan(value)) {
    append_word(out, "NaN", width);
    return true;
  }
  if (std::isinf(value)) {
    append_word(out, value < 0 ? "-Infinity" : "Infinity", width);
    return true;
  }
  return false;
}

// Scientific text with `decimals` digits: "d.ddddE+xx"; zero is unsigned.
std::string_view scientific_text(char (&buffer)[64], float value, int decimals) {
  if (value == 0.0f) value = 0.0f;  // drops the sign of a negative zero
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                              std::chars_format::scientific, decimals);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // The search relies on a finite value, whose scientific form has an 'e'; callers divert the
  // others first.
  buffer[text.find('e')] = 'E';
  return text;
}

}  // namespace

void append_text(std::string& out, std::string_view value, int width) {
  auto w = static_cast<std::size_t>(width);
  if (value.size() >= w) {
    out.append(value.substr(0, w));
  } else {
    out.append(w - value.size(), ' ');
    out.append(value);
  }
}

void append_integer(std::string& out, std::int32_t value, int width) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  append_padded(out, {buffer, static_cast<std::size_t>(result.ptr - buffer)}, width);
}

void append_fixed(std::string& out, float value, int width, int decimals) {
  if (append_non_finite(out, value, width)) return;
  // The largest float has 39 digits before the point, so 88 decimals still fit.
  char buffer[128];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                              std::chars_format::fixed, decimals);
  std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // The sign comes from the value before rounding: -0.001 with 2 decimals gives -0.00, while
  // negative zero gets no sign. In width 4, -0.25 loses its leading zero and becomes -.25.
  bool negative = value < 0.0f;
  // "0.xxx": the zero before the point is written only where it fits.
  if (digits.starts_with("0.") &&
      static_cast<int>(digits.size()) + (negative ? 1 : 0) > width)
    digits.remove_prefix(1);
  char text[130];
  std::size_t length = 0;
  if (negative) text[length++] = '-';
  digits.copy(text + length, digits.size());
  length += digits.size();
  append_padded(out, {text, length}, width);
}

void append_scientific(std::string& out, float value) {
  constexpr int width = 13;
  if (append_non_finite(out, value, width)) return;
  char buffer[64];
  append_padded(out, scientific_text(buffer, value, 5), width);
}

void append_freeform(std::string& out, std::int32_t value) { append_integer(out, value, 12); }

void append_freeform(std::string& out, float value) {
  constexpr int width = 16;
  if (append_non_finite(out, value, width)) return;
  float magnitude = std::fabs(value);
  // Below 10000000 the text takes at most 7 + 1 + 6 characters and a sign, so it fits in 16. Zero
  // and magnitudes under 1 go to the scientific form.
  if (magnitude >= 1.0f && magnitude < 10000000.0f) {
    append_fixed(out, value, width, 6);
    return;
  }
  char buffer[64];
  append_padded(out, scientific_text(buffer, value, 6), width);
}

}  // namespace textio
