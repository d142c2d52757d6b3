// The five length units, in the order of the dialogue's choices 1 to 5: the
// name written behind lengths in the geometry file, and metres per unit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace design {

struct LengthUnit {
  std::string_view name;  // three characters, the first a blank: " mm", " m "
  double metres;          // the dialogue rounds it to single precision

  // The name as it reads in the geometry file, without its blanks.
  constexpr std::string_view trimmed_name() const {
    const std::size_t first = name.find_first_not_of(' ');
    return name.substr(first, name.find_last_not_of(' ') + 1 - first);
  }
};

inline constexpr std::array<LengthUnit, 5> length_units{{
    {" in", 0.0254},
    {" ft", 0.3048},
    {" mm", 0.001},
    {" cm", 0.01},
    {" m ", 1.0},
}};

// True for a unit choice that names a row of the table (1 to 5).
constexpr bool is_length_unit(std::int32_t choice) {
  return choice >= 1 && choice <= static_cast<std::int32_t>(length_units.size());
}

// The row for a unit choice, which is_length_unit accepts.
constexpr const LengthUnit& length_unit(std::int32_t choice) {
  return length_units[static_cast<std::size_t>(choice - 1)];
}

// Metres in the unit named as in the geometry file ("mm", "m", ...); nothing for any other name.
constexpr std::optional<double> metres_per_unit(std::string_view trimmed_name) {
  for (const LengthUnit& unit : length_units) {
    if (unit.trimmed_name() == trimmed_name) return unit.metres;
  }
  return std::nullopt;
}

}  // namespace design
