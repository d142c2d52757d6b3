#pragma once

#include <string>

namespace hornsim {

// The value rounded to `decimals` places (ties to even), or "n/a" when it is not finite.
std::string fixed(double value, int decimals);
// A frequency in GHz with the fewest decimals (up to six) that show it exactly.
std::string ghz_text(double frequency_hz);

}  // namespace hornsim
