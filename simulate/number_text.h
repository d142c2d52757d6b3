#pragma once

#include <string>

namespace simulate {

// The shortest decimal text that reads back as the same double.
std::string number_text(double value);
// The value rounded to `decimals` places, ties to even.
std::string fixed_text(double value, int decimals);

}  // namespace simulate
