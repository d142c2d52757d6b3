/*
 * Converts doubles in a fixed local buffer and passes the outcome through `text_of`, which turns a
 * failed conversion into "n/a". `ghz` works on the text `fixed` returns; the other functions call
 * `to_chars` directly.
 */
#include "common/number_text/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace number_text {
namespace {

// Wide enough for any double in fixed form with a few decimals.
using Buffer = std::array<char, 400>;

std::string text_of(const Buffer& buffer, std::to_chars_result result) {
  // Set when the text does not fit. The largest double has 309 digits before the point, so 400
  // characters leave room for a sign, the point and 89 decimals.
  if (result.ec != std::errc()) return "n/a";
  return std::string(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

}  // namespace

std::string significant(double value, int digits) {
  if (value == 0) value = 0;  // minus zero
  Buffer buffer{};
  return text_of(buffer, std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::general, digits));
}

std::string round_trip(double value) {
  // -0.0 compares equal to 0, so the assignment drops the sign that would be written.
  if (value == 0) value = 0;
  Buffer buffer{};
  return text_of(buffer, std::to_chars(buffer.data(), buffer.data() + buffer.size(), value));
}

std::string fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "n/a";
  Buffer buffer{};
  std::string out = text_of(buffer, std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                  value, std::chars_format::fixed, decimals));
  // A negative value that rounds to zero is written without its sign.
  if (out.starts_with('-') && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string ghz(double frequency_hz) {
  std::string text = fixed(frequency_hz / 1e9, 6);
  // "n/a" has no point and must pass unchanged.
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  // 12.5e9 Hz goes from "12.500000" to "12.5", and 10e9 Hz from "10.000000" to "10." and then
  // "10": the point stops the stripping before the zero of 10.
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace number_text
