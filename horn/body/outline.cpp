#include <cstddef>

#include "horn/body/dimensions.h"

namespace body::detail {
namespace {

// The axis-aligned rectangle z0..z1 by r0..r1, counter-clockwise.
Polygon rectangle(double z0, double z1, double r0, double r1) {
  return {{z0, r0}, {z1, r0}, {z1, r1}, {z0, r1}};
}

// The point of the segment from `from` to `to` at axial position z.
Point at_z(const Point& from, const Point& to, double z) {
  const double along = (z - from.z) / (to.z - from.z);
  return {z, from.r + along * (to.r - from.r)};
}

}  // namespace

HornBody assemble(const Dimensions& d) {
  HornBody body;
  body.unit = d.unit;
  body.mm_per_unit = d.mm_per_unit;
  body.nslot = d.nslot;
  body.ridge = d.ridge;
  body.slot_w = d.slot_w;
  body.axis_len = d.axis_len;
  body.exterior = exterior_of(d);
  body.waveguide_radius = d.in_waveg;
  body.waveguide_length = d.waveguide_length;
  body.waveguide_length_assumed = d.waveguide_length_assumed;
  body.feed_z = body.exterior.nodes[3].z;
  body.aperture_radius = d.rad_out;
  body.tan_flare = d.tan_flare;

  const int n = d.nslot;
  const double t = d.ridge;
  // z_N = -(n - N + 1) L; r_N = axis_in_N, r_(n+1) = rad_out.
  auto z_of = [&](int number) { return -(n - number + 1) * d.axis_len; };
  auto r_of = [&](int number) { return number <= n ? d.axis_in[number - 1] : d.rad_out; };
  for (int number = 1; number <= n; ++number) {
    Section s;
    s.number = number;
    s.z = z_of(number);
    s.end = number < n ? z_of(number + 1) : 0.0;
    s.ridge_inner = r_of(number);
    s.ridge_outer = s.ridge_inner + t;
    s.bore_radius = r_of(number + 1);
    s.slot_bottom = s.z - d.slot_depth[number - 1];
    s.bore = rectangle(s.z, s.end, 0, s.bore_radius);
    s.slot = rectangle(s.slot_bottom, s.z, s.ridge_outer, s.bore_radius);
    body.sections.push_back(s);
  }
  const double throat = body.sections.front().z;
  body.waveguide = rectangle(body.feed_z, throat, 0, d.in_waveg);
  body.cone_throat = {throat, body.sections.front().ridge_inner};
  body.cone_aperture = {0.0, d.rad_out};

  // The outline from the front rim back, cut at the feed plane where it folds back past it;
  // then the waveguide wall, and each ridge and slot forward to the aperture.
  Polygon& metal = body.metal;
  const auto& nodes = body.exterior.nodes;
  metal.push_back({0.0, d.rad_out});
  metal.push_back(nodes[0]);
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    if (nodes[i].z >= body.feed_z) {
      metal.push_back(nodes[i]);
      continue;
    }
    metal.push_back(at_z(nodes[i - 1], nodes[i], body.feed_z));
    body.closed_at_waveguide_end = true;
    break;
  }
  metal.push_back({body.feed_z, d.in_waveg});
  for (const Section& s : body.sections) {
    metal.push_back({s.z, s.ridge_inner});
    metal.push_back({s.z, s.ridge_outer});
    metal.push_back({s.slot_bottom, s.ridge_outer});
    metal.push_back({s.slot_bottom, s.bore_radius});
  }
  return body;
}

}  // namespace body::detail
