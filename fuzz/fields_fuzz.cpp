// Fuzzes the field renderers over arbitrary values and layouts, checking
// their invariants: a field is exactly its width; asterisks appear only when
// the value's text does not fit; what fits shows the exactly rounded digits.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "support/record_buffer.h"
#include "textio/fields.h"
#include "textio/record.h"

namespace {

bool all_asterisks(std::string_view field) {
  return !field.empty() && field.find_first_not_of('*') == std::string_view::npos;
}

std::string_view trimmed(std::string_view field) {
  std::size_t first = field.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : field.substr(first);
}

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// The text a value needs, independently of the renderers (printf rounds the
// exact binary value to nearest, ties to even, as the fields must).
std::string reference_fixed(float value, int decimals) {
  char text[128];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

void check_integer(std::int32_t value, int width) {
  std::string field;
  textio::append_integer(field, value, width);
  check(static_cast<int>(field.size()) == width, "integer field width");
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > width) {
    check(all_asterisks(field), "integer overflow shows asterisks");
  } else {
    check(trimmed(field) == digits, "integer digits");
  }
}

void check_fixed(float value, int width, int decimals) {
  std::string field;
  textio::append_fixed(field, value, width, decimals);
  check(static_cast<int>(field.size()) == width, "fixed field width");
  if (!std::isfinite(value)) return;
  std::string text = reference_fixed(std::fabs(value), decimals);
  if (text.starts_with("0.") && static_cast<int>(text.size()) + (value < 0) > width)
    text.erase(0, 1);
  if (value < 0) text.insert(0, "-");
  if (static_cast<int>(text.size()) > width) {
    check(all_asterisks(field), "fixed overflow shows asterisks");
  } else {
    check(trimmed(field) == text, "fixed digits");
  }
}

void check_scientific(float value) {
  std::string field;
  textio::append_scientific(field, value);
  check(field.size() == 13, "scientific field width");
  if (!std::isfinite(value)) return;
  check(!all_asterisks(field), "a finite value always fits the scientific field");
  char text[64];
  std::snprintf(text, sizeof text, "%.5E", static_cast<double>(value == 0.0f ? 0.0f : value));
  check(trimmed(field) == text, "scientific digits");
  // What fits reads back as the value rounded to six significant digits.
  double back = std::strtod(std::string(trimmed(field)).c_str(), nullptr);
  check(back == std::strtod(text, nullptr), "scientific round trip");
}

void check_freeform(float value) {
  std::string field;
  textio::append_freeform(field, value);
  check(field.size() == 16, "free-form real width");
  check(field.front() == ' ', "free-form values are separated by a blank");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 7) return 0;
  std::uint32_t bits;
  std::memcpy(&bits, data, 4);
  float value;
  std::memcpy(&value, &bits, 4);
  std::int32_t integer = static_cast<std::int32_t>(bits);
  int width = 1 + data[4] % 40;
  int decimals = data[5] % width;

  check_integer(integer, width);
  check_fixed(value, width, decimals);
  check_scientific(value);
  check_freeform(value);

  // A template of the remaining bytes' texts renders into a buffer that is
  // blank after the record.
  std::string_view text(reinterpret_cast<const char*>(data) + 6, size - 6);
  char buffer[400];
  if (text.size() + 13 + static_cast<std::size_t>(width) <= sizeof buffer) {
    std::size_t length = testsupport::render_into_buffer(
        buffer, {textio::Literal{text}, textio::IntField{integer, width}, textio::SciField{value}});
    check(length == text.size() + static_cast<std::size_t>(width) + 13, "rendered length");
    check(std::string_view(buffer, text.size()) == text, "literal copied");
    for (std::size_t i = length; i < sizeof buffer; ++i) check(buffer[i] == ' ', "buffer blanked");
  }
  return 0;
}
