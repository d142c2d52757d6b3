// Internal to the writer: the pieces of the file's syntax that many blocks share.
#pragma once

#include <cstdint>
#include <string_view>

#include "design/design.h"
#include "textio/channel_numbers.h"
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
textio::TextField unit_name_field(const design::Design& design);

// Start of every variable block's value line; the value starts in column 22.
inline constexpr std::string_view value_line = "  value            : ";

// A variable block: the name in two items (stem and number), then the items
// of its value line.
template <class... Value>
void write_variable_block(const textio::Item& stem, const textio::Item& number,
                          const Value&... value) {
  using namespace textio;
  write_record(geometry_unit,
               {stem, number, Literal{"  real_variable"}, EndRecord{}, Literal{"("}, EndRecord{},
                Literal{value_line}, value..., EndRecord{}, Literal{")"}, EndRecord{}});
}

// A variable block with a plain name.
template <class... Value>
void write_variable(std::string_view name, const Value&... value) {
  write_variable_block(textio::Literal{name}, textio::Literal{""}, value...);
}

// A variable block named after section N: the stem and the embedded number.
template <class... Value>
void write_section_variable(std::string_view stem, std::int32_t n, const Value&... value) {
  write_variable_block(textio::Literal{stem}, embedded_number(n), value...);
}

}  // namespace geometry::detail
