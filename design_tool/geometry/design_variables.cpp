#include <cmath>

#include "geometry/blocks.h"
#include "geometry/file_syntax.h"

namespace geometry::detail {

namespace {

// Radians per length unit at the design wavelength; one rounding, when stored.
float propagation_constant(float design_wl) {
  const long double two_pi = static_cast<long double>(design::pi) * 2.0L;
  return static_cast<float>(two_pi / design_wl);
}

// The product stays unrounded; only the tangent is rounded to single precision.
float flare_tangent(float flare_deg) {
  const long double angle =
      static_cast<long double>(flare_deg) * static_cast<long double>(design::deg_to_rad);
  return static_cast<float>(std::tan(angle));
}

}  // namespace

void write_design_variables(const design::Design& design) {
  using textio::Literal;
  using textio::SciField;
  write_variable("rad_out", SciField{design.rad_out});
  write_variable("design_wl", SciField{design.design_wl});
  write_variable("propag", SciField{propagation_constant(design.design_wl)});
  write_variable("tan_flare", SciField{flare_tangent(design.flare_deg)});
  write_variable("nslot", slot_count_field(design.nslot));
  write_variable("ridge", SciField{design.ridge});
  write_variable("in_waveg", SciField{design.in_waveg});
  write_variable("slot_w", Literal{"\"(ref(rad_out)-ref(in_waveg))/ref(nslot)-ref(ridge)\""});
  write_variable("axis_len", Literal{"\"(ref(slot_w)+ref(ridge))/ref(tan_flare)\""});
}

}  // namespace geometry::detail
