/*
 * Describes the horn's outer shell as text: a reference to it for the scatterer list and, later in
 * the file, the variables and the object that define it. Dimensions go out as ref() expressions,
 * so only the waveguide length and the section count come from the design as numbers. The axial
 * positions are written before the object that names them.
 */
#include <cstdint>

#include "geometry/blocks.h"
#include "geometry/file_syntax.h"
#include "textio/channel_numbers.h"

namespace geometry::detail {

namespace {

using namespace textio;

// x3 and x4: axial positions of the exterior's back nodes. One section has
// its own x3, which avoids dividing by ref(nslot)-1.
void write_back_node_positions(std::int32_t nslot) {
  if (nslot == 1) {
    write_variable(
        "x3",
        Literal{"\"-ref(slot_depth_1)-2*ref(ridge)-ref(slot_w)/ref(tan_flare)-ref(axis_len)\""});
    write_variable("x4", Literal{"\"-ref(axis_len)-ref(waveg_len)\""});
    return;
  }
  // With equal slot depths d the quotient cancels and x3 is -(d + ridge + (nslot + 1) * axis_len):
  // for 4 sections, 3 * axis_len * 4 / 3 gives 4 axis_len, and the last term adds a fifth.
  const IntField last = embedded_number(nslot);
  write_variable("x3", Literal{"\"-ref(slot_depth_"}, last,
                 Literal{")-ref(ridge)-(ref(slot_depth_1)-ref(slot_depth_"}, last,
                 Literal{")+ref(axis_len)*(ref(nslot)-1))*ref(nslot)/(ref(nslot)-1)"},
                 Literal{"-ref(axis_len)\""});
  // The one-section form above is this with nslot at 1; only x3 needs two formulas.
  write_variable("x4", Literal{"\"-ref(axis_len)*ref(nslot)-ref(waveg_len)\""});
}

// The outer wall, a body of revolution through four nodes, aperture first.
void write_exterior_object(const design::Design& design) {
  const TextField unit = unit_name_field(design);
  // clang-format off
  write_record(geometry_unit,
               {Literal{"axial_horn_exterior  circular_symmetric_horn_exterior("}, EndRecord{},
                Literal{"  length_unit      :"}, unit, Literal{","}, EndRecord{},
                Literal{"  nodes            : table"}, EndRecord{},
                Literal{"    ("}, EndRecord{},
                EndRecord{},
                Literal{"    0.0   \"ref(ridge)+ref(rad_out)\""}, EndRecord{},
                Literal{"    \"-(ref(slot_depth_"}, embedded_number(design.nslot),
                Literal{")+ref(axis_len)+2*ref(ridge))\"  \"ref(ridge)+ref(rad_out)\""},
                EndRecord{},
                Literal{"    \"ref(x3)\"    \"ref(ridge)+ref(in_waveg)\""}, EndRecord{},
                Literal{"    \"ref(x4)\"    \"ref(ridge)+ref(in_waveg)\""}, EndRecord{},
                Literal{"    ),"}, EndRecord{},
                Literal{" z_offset         : 0.0"}, unit, EndRecord{},
                Literal{")"}, EndRecord{}});
  // clang-format on
}

}  // namespace

// The name must match the object heading in write_exterior_object.
void write_exterior_reference() {
  // clang-format off
  write_record(geometry_unit,
               {Literal{"  scatterers       : sequence(ref(axial_horn_exterior))"}});
  // clang-format on
}

void write_exterior_group(const design::Design& design) {
  write_variable("waveg_len", SciField{design.waveg_len});
  write_back_node_positions(design.nslot);
  write_exterior_object(design);
}

}  // namespace geometry::detail
