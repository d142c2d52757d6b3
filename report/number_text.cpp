/*
 * Formats doubles with std::to_chars in a buffer on the stack, so the text does not depend on the
 * locale.
 */
#include "report/number_text.h"

#include <array>
#include <charconv>

namespace report {

std::string significant(double value, int digits) {
  if (value == 0) value = 0;  // minus zero
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, digits);
  return std::string(buffer.data(), result.ptr);
}

std::string round_trip(double value) {
  // Minus zero equals 0, so this drops its sign; otherwise "-0" would be written.
  if (value == 0) value = 0;
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace report
