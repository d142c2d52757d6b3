// Arithmetic of the gain model: each formula is carried with a 64-bit
// significand and every stored value is rounded to single precision.
#pragma once

#include <limits>

namespace gainmodel {

using extended = long double;
static_assert(std::numeric_limits<extended>::digits == 64,
              "the gain model needs a 64-bit significand in long double");

// Rounds a formula's value to single precision, as every store does.
constexpr float store(extended value) { return static_cast<float>(value); }

}  // namespace gainmodel
