// The five length units: name written behind lengths, and metres per unit.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace dialogue {

struct LengthUnit {
  std::string_view name;  // three characters, the first a blank
  float metres;
};

inline constexpr std::array<LengthUnit, 5> length_units{{
    {" in", 0.0254f},
    {" ft", 0.3048f},
    {" mm", 0.001f},
    {" cm", 0.01f},
    {" m ", 1.0f},
}};

// True for a unit choice that names a row of the table (1 to 5).
constexpr bool is_length_unit(std::int32_t choice) {
  return choice >= 1 && choice <= static_cast<std::int32_t>(length_units.size());
}

}  // namespace dialogue
