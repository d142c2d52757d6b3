#include <cmath>

#include "dialogue/design_values.h"
#include "geometry/blocks.h"
#include "geometry/file_syntax.h"

namespace geometry::detail {

namespace {

// Radians per length unit at the design wavelength; one rounding, when stored.
float propagation_constant() {
  const long double two_pi = static_cast<long double>(design::pi) * 2.0L;
  return static_cast<float>(two_pi / design::design_wl);
}

// The product stays unrounded; only the tangent is rounded to single precision.
float flare_tangent() {
  const long double angle =
      static_cast<long double>(design::flare_deg) * static_cast<long double>(design::deg_to_rad);
  return static_cast<float>(std::tan(angle));
}

}  // namespace

void write_design_variables() {
  using textio::Literal;
  using textio::SciField;
  write_variable("rad_out", SciField{design::rad_out});
  write_variable("design_wl", SciField{design::design_wl});
  write_variable("propag", SciField{propagation_constant()});
  write_variable("tan_flare", SciField{flare_tangent()});
  write_variable("nslot", slot_count_field(design::nslot));
  write_variable("ridge", SciField{design::ridge});
  write_variable("in_waveg", SciField{design::in_waveg});
  write_variable("slot_w", Literal{"\"(ref(rad_out)-ref(in_waveg))/ref(nslot)-ref(ridge)\""});
  write_variable("axis_len", Literal{"\"(ref(slot_w)+ref(ridge))/ref(tan_flare)\""});
}

}  // namespace geometry::detail
