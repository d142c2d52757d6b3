#include <cstdint>

#include "geometry/blocks.h"
#include "geometry/file_syntax.h"
#include "textio/channel_numbers.h"

namespace geometry::detail {

void write_reference_list(const design::Design& design) {
  using namespace textio;
  const std::int32_t nslot = design.nslot;
  const bool exterior = exterior_added(design);
  const Literal prefix{"ref(axial_corrugation_"};
  // "ref(axial_corrugation_N),"; with the exterior the last entry closes the
  // list: "...N)),".
  auto entry_end = [&](std::int32_t n) { return Literal{exterior && n == nslot ? "))," : "),"}; };
  // Two entries a line; none when nslot is 0 or below.
  for (std::int64_t section = 1; section <= nslot; section += 2) {
    const auto n = static_cast<std::int32_t>(section);
    if (n == nslot) {
      write_record(geometry_unit, {prefix, embedded_number(n), entry_end(n)});
    } else {
      // clang-format off
      write_record(geometry_unit, {prefix, embedded_number(n), entry_end(n),
                                   prefix, embedded_number(n + 1), entry_end(n + 1)});
      // clang-format on
    }
  }
}

}  // namespace geometry::detail
