// Numbers as result text, through std::to_chars: exactly rounded, ties to even, independent of
// the locale. Minus zero is written as zero. Every function gives "n/a" where to_chars fails.
#pragma once

#include <string>

namespace number_text {

// `digits` significant digits, trailing zeros dropped, scientific form only for very large or
// small magnitudes ("15.98445", "0.567", "1.5e-05").
std::string significant(double value, int digits);

// The shortest text that reads back as the same double ("96.32357470892373").
std::string round_trip(double value);

// The value rounded to `decimals` places; "n/a" when it is not finite.
std::string fixed(double value, int decimals);

// A frequency in GHz with the fewest decimals (up to six) that show it exactly.
std::string ghz(double frequency_hz);

}  // namespace number_text
