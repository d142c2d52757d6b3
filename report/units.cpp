/*
 * Finds a length unit by exact name in the design table; the first match wins.
 */
#include "report/units.h"

#include "design/length_units.h"

namespace report {

std::optional<double> metres_per_unit(std::string_view name) {
  for (const design::LengthUnit& unit : design::length_units) {
    if (unit.trimmed_name() == name) return unit.metres;
  }
  return std::nullopt;
}

}  // namespace report
