// Field renderers: each appends one fixed-width field to a record.
// Numbers are rounded from their exact binary value, ties to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace textio {

// Right-aligned in `width`; a longer value keeps its first `width` characters.
void append_text(std::string& out, std::string_view value, int width);

// Decimal digits with a leading "-" when negative; asterisks when too wide.
void append_integer(std::string& out, std::int32_t value, int width);

// Fixed point with `decimals` digits after the point; asterisks when too wide.
void append_fixed(std::string& out, float value, int width, int decimals);

// Scientific with one non-zero digit before the point: 13 wide, 5 decimals.
void append_scientific(std::string& out, float value);

// Free-form output layout: an integer in 12 columns, a real in 16.
void append_freeform(std::string& out, std::int32_t value);
void append_freeform(std::string& out, float value);

}  // namespace textio
