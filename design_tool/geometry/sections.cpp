#include <cstdint>

#include "geometry/blocks.h"
#include "geometry/file_syntax.h"
#include "textio/channel_numbers.h"

namespace geometry::detail {

namespace {

using namespace textio;

// axis_in_N: the input radius of section N, N - 1 periods out from the waveguide.
void write_section_radius(std::int32_t n) {
  if (n == 1) {
    write_variable("axis_in_1", Literal{"\"ref(in_waveg)\""});
    return;
  }
  write_section_variable("axis_in_", n, Literal{"\"ref(in_waveg)+"}, embedded_number(n - 1),
                         Literal{"*(ref(slot_w)+ref(ridge))\""});
}

// slot_depth_N: a quarter wavelength, lengthened at small radii.
void write_slot_depth(std::int32_t n) {
  write_section_variable("slot_depth_", n,
                         Literal{"\"ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_"},
                         embedded_number(n), Literal{")+ref(slot_w)+ref(ridge)))^1.134))\""});
}

// axial_corrugation_N: one slot and one ridge, a single corrugation.
void write_section_object(const TextField& unit, std::int32_t n) {
  const IntField number = embedded_number(n);
  // clang-format off
  write_record(geometry_unit,
               {Literal{"axial_corrugation_"}, number,
                Literal{"  simple_axial_corrugated_section"}, EndRecord{},
                Literal{"("}, EndRecord{},
                EndRecord{},
                Literal{"  input_radius     : \"ref(axis_in_"}, number, Literal{")\""},
                unit, Literal{","}, EndRecord{},
                Literal{"  slot_width       : \"ref(slot_w)\""}, unit, Literal{","}, EndRecord{},
                Literal{"  slot_depth       : \"ref(slot_depth_"}, number,
                Literal{")\""}, unit, Literal{","}, EndRecord{},
                Literal{"  ridge_thickness  : \"ref(ridge)\""}, unit, Literal{","}, EndRecord{},
                Literal{"  axial_distance   : \"ref(axis_len)\""}, unit, Literal{","}, EndRecord{},
                Literal{"  number_of_axial_slots : 1,"}, EndRecord{},
                Literal{"  conductivity     : 33000000.0 S/m"}, EndRecord{},
                Literal{")"}, EndRecord{}});
  // clang-format on
}

// Calls `write` for N = 1 to nslot; none when nslot is 0 or below.
template <class Write>
void for_each_section(std::int32_t nslot, Write write) {
  for (std::int64_t n = 1; n <= nslot; ++n) write(static_cast<std::int32_t>(n));
}

}  // namespace

void write_sections(const design::Design& design) {
  const TextField unit = unit_name_field(design);
  for_each_section(design.nslot, write_section_radius);
  for_each_section(design.nslot, write_slot_depth);
  for_each_section(design.nslot, [&](std::int32_t n) { write_section_object(unit, n); });
}

}  // namespace geometry::detail
