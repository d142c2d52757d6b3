/*
 * Rescales the horn's drawing units to the millimetre model of the full-wave solver, every length
 * through the same mm_per_unit factor. The ground plane flag keeps its default of false.
 */
#include "solvers/body_to_fullwave/body_to_fullwave.h"

namespace body_to_fullwave {

fullwave::BodyOfRevolution body_of_revolution(const body::HornBody& horn,
                                              double design_frequency_hz) {
  const double mm = horn.mm_per_unit;
  fullwave::BodyOfRevolution body;
  body.metal.reserve(horn.metal.size());
  // Points keep their order, so the outline remains the same polygon.
  for (const body::Point& p : horn.metal) body.metal.push_back({p.z * mm, p.r * mm});
  body.waveguide_radius_mm = horn.waveguide_radius * mm;
  body.feed_z_mm = horn.feed_z * mm;
  // The waveguide ends at the first step face.
  body.throat_z_mm = (horn.sections.empty() ? horn.aperture_z : horn.sections.front().z) * mm;
  body.aperture_z_mm = horn.aperture_z * mm;
  body.aperture_radius_mm = horn.aperture_radius * mm;
  body.design_frequency_hz = design_frequency_hz;
  return body;
}

}  // namespace body_to_fullwave
