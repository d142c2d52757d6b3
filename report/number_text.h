#pragma once

#include <array>
#include <charconv>
#include <string>

namespace report {

// Numbers as text, through std::to_chars: exactly rounded, ties to even, independent of locale.

// `digits` significant digits, trailing zeros dropped, scientific form only for very large or
// small magnitudes ("15.98445", "0.567", "1.5e-05"). Minus zero is written "0".
inline std::string significant(double value, int digits) {
  if (value == 0) value = 0;  // minus zero
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, digits);
  return std::string(buffer.data(), result.ptr);
}

// The shortest text that reads back as the same double ("96.32357470892373").
inline std::string round_trip(double value) {
  if (value == 0) value = 0;
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace report
