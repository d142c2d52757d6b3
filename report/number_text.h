#pragma once

#include <string>

namespace report {

// Numbers as text, through std::to_chars: exactly rounded, ties to even, independent of locale.

// `digits` significant digits, trailing zeros dropped, scientific form only for very large or
// small magnitudes ("15.98445", "0.567", "1.5e-05"). Minus zero is written "0".
std::string significant(double value, int digits);

// The shortest text that reads back as the same double ("96.32357470892373").
std::string round_trip(double value);

}  // namespace report
