/*
 * Formats doubles with std::to_chars, which ignores the locale, so the decimal separator is a
 * point everywhere.
 */
#include "simulate/number_text.h"

#include <charconv>

namespace simulate {

std::string number_text(double value) {
  // The shortest form of a double needs at most 24 characters.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return {buffer, end};
}

std::string fixed_text(double value, int decimals) {
  // The largest doubles have 309 digits before the point, which leaves room for a sign and over 80
  // decimals.
  char buffer[400];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
  return {buffer, end};
}

}  // namespace simulate
