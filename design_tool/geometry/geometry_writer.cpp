/*
 * Opens the geometry file and later fills it, as two separate calls. The first must have succeeded
 * before the second, which emits the blocks in file order through the one geometry channel and
 * then closes it.
 */
#include "geometry/geometry_writer.h"

#include <string_view>

#include "geometry/blocks.h"
#include "textio/channel_numbers.h"
#include "textio/files.h"

namespace geometry {

namespace {

// The exterior is added only for an answer of exactly yes.
constexpr std::int32_t exterior_yes = 1;

}  // namespace

namespace detail {

bool exterior_added(const design::Design& design) { return design.add_exterior == exterior_yes; }

}  // namespace detail

void open_geometry_file(const design::Design& design) {
  const auto& name = design.geometry_file_name;
  textio::open_file(textio::geometry_unit, std::string_view(name.data(), name.size()));
}

void write_geometry_file(const design::Design& design) {
  using namespace detail;
  write_reference_list(design);
  if (exterior_added(design)) write_exterior_reference();
  write_design_variables(design);
  write_sections(design);
  // Its expressions refer to slot depths and design variables written above, so it follows them.
  if (exterior_added(design)) write_exterior_group(design);

  textio::close_file(textio::geometry_unit);
}

}  // namespace geometry
