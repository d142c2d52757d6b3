#include "report/units.h"

#include <array>
#include <utility>

namespace report {

std::optional<double> metres_per_unit(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, double>, 5> units{
      {{"in", 0.0254}, {"ft", 0.3048}, {"mm", 0.001}, {"cm", 0.01}, {"m", 1.0}}};
  for (const auto& [unit, metres] : units) {
    if (unit == name) return metres;
  }
  return std::nullopt;
}

}  // namespace report
