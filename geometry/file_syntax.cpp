/*
 * Supplies syntax that several blocks share; write_variable emits the name, the opening
 * parenthesis, the value line and the closing parenthesis as four records.
 */
#include "geometry/file_syntax.h"

#include "dialogue/design_values.h"
#include "textio/units.h"

namespace geometry::detail {

// Views design::unit_name in place, at its full stored width.
textio::TextField unit_name_field() {
  const auto& name = design::unit_name;
  return {std::string_view(name.data(), name.size()), static_cast<int>(name.size())};
}

void write_variable(std::string_view name, const textio::Item& value) {
  using namespace textio;
  write_record(geometry_unit, {Literal{name}, Literal{"  real_variable"}, EndRecord{},
                               Literal{"("}, EndRecord{},
                               Literal{value_line}, value, EndRecord{},
                               Literal{")"}, EndRecord{}});
}

}  // namespace geometry::detail
