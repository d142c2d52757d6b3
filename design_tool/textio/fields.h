// Field renderers: each renders one field of exactly its width. Numbers are
// rounded from their exact binary value, ties to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace textio {

inline constexpr int scientific_width = 13;  // 1P, 5 decimals
inline constexpr int freeform_integer_width = 12;
inline constexpr int freeform_real_width = 16;

// Each put_ renderer writes its field at `at` and returns the end of it.

// Right-aligned in `width`; a longer value keeps its first `width` characters.
char* put_text(char* at, std::string_view value, int width);

// Decimal digits with a leading "-" when negative; asterisks when too wide.
char* put_integer(char* at, std::int32_t value, int width);

// Fixed point with `decimals` digits after the point; asterisks when too wide.
char* put_fixed(char* at, float value, int width, int decimals);

// Scientific with one non-zero digit before the point, 5 decimals.
char* put_scientific(char* at, float value);

// Free-form output layout: an integer in 12 columns, a real in 16.
char* put_freeform(char* at, std::int32_t value);
char* put_freeform(char* at, float value);

// The same fields appended to a record.
void append_text(std::string& out, std::string_view value, int width);
void append_integer(std::string& out, std::int32_t value, int width);
void append_fixed(std::string& out, float value, int width, int decimals);
void append_scientific(std::string& out, float value);
void append_freeform(std::string& out, std::int32_t value);
void append_freeform(std::string& out, float value);

}  // namespace textio
