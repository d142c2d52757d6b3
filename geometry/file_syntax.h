// Internal to the writer: the pieces of the file's syntax that many blocks share.
#pragma once

#include <cstdint>
#include <string_view>

#include "textio/record.h"

namespace geometry::detail {

// Characters an integer needs: its digits, and a sign when negative.
constexpr int digits_and_sign(std::int32_t value) {
  int width = value < 0 ? 2 : 1;
  for (std::int64_t rest = value < 0 ? -std::int64_t{value} : value; rest >= 10; rest /= 10)
    ++width;
  return width;
}

// A number inside a name or expression: its plain digits, sign when negative.
// Sections 1 to 99 take one or two characters, as the format has them.
constexpr textio::IntField embedded_number(std::int32_t value) {
  return {value, digits_and_sign(value)};
}

// The slot count in a variable's value: at least 3 wide, right-aligned.
constexpr textio::IntField slot_count_field(std::int32_t value) {
  return {value, digits_and_sign(value) > 3 ? digits_and_sign(value) : 3};
}

// The design's unit name, its three characters as stored.
textio::TextField unit_name_field();

// Start of every variable block's value line; the value starts in column 22.
inline constexpr std::string_view value_line = "  value            : ";

// A variable block whose name and value are each one item.
void write_variable(std::string_view name, const textio::Item& value);

}  // namespace geometry::detail
