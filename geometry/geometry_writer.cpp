/*
 * Runs the output of the geometry file from open to close, with the blocks in file order. The
 * exterior question comes before the first block because the end of the reference list already
 * depends on the answer.
 */
#include "geometry/geometry_writer.h"

#include <string_view>

#include "antenna/dipole/nyesf.h"
#include "dialogue/design_values.h"
#include "geometry/blocks.h"
#include "textio/channel_numbers.h"
#include "textio/files.h"
#include "textio/record.h"

namespace geometry::detail {

// Reads the answer to the exterior question, so it counts only after NYES has been called.
bool exterior_added() { return design::add_exterior == nyes_yes; }

}  // namespace geometry::detail

void write_geometry_file() {
  using namespace geometry::detail;
  const auto& name = design::geometry_file_name;
  textio::open_file(textio::geometry_unit, std::string_view(name.data(), name.size()));

  textio::write_record(textio::console_output_unit,
                       {textio::Literal{" Add horn exterior? "}, textio::KeepLineOpen{}});
  NYES(design::add_exterior);

  write_reference_list();
  if (exterior_added()) write_exterior_reference();
  write_design_variables();
  write_sections();
  if (exterior_added()) write_exterior_group();

  textio::close_file(textio::geometry_unit);
}
