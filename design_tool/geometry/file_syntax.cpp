/*
 * Hands out the unit name at its full stored width, any blanks included, untrimmed.
 */
#include "geometry/file_syntax.h"

namespace geometry::detail {

textio::TextField unit_name_field(const design::Design& design) {
  const auto& name = design.unit_name;
  return {std::string_view(name.data(), name.size()), static_cast<int>(name.size())};
}

}  // namespace geometry::detail
