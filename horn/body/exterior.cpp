#include "horn/body/dimensions.h"

namespace body::detail {
namespace {

// x3: the back cone through the bottoms of slots 1 and n, extended to in_waveg and moved back
// one ridge; one section takes its cone from the slot width and the flare instead. These are
// the expressions corrhorn writes.
double back_cone_end(const Dimensions& d) {
  const double n = d.nslot;
  const double t = d.ridge;
  const double length = d.axis_len;
  const double first = d.slot_depth.front();
  const double last = d.slot_depth.back();
  if (d.nslot == 1) return -first - 2 * t - d.slot_w / d.tan_flare - length;
  return -last - t - (first - last + length * (n - 1)) * n / (n - 1) - length;
}

}  // namespace

Exterior exterior_of(const Dimensions& d) {
  Exterior exterior;
  exterior.written = d.exterior.has_value();
  if (d.exterior) {
    exterior.nodes = *d.exterior;
  } else {
    const double t = d.ridge;
    const double front = t + d.rad_out;
    const double back = t + d.in_waveg;
    exterior.nodes = {{{0.0, front},
                       {-(d.slot_depth.back() + d.axis_len + 2 * t), front},
                       {back_cone_end(d), back},
                       {-d.axis_len * d.nslot - d.waveguide_length, back}}};
  }
  exterior.folds_back = exterior.nodes[2].z < exterior.nodes[3].z;
  return exterior;
}

}  // namespace body::detail
