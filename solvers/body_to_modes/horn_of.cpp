/*
 * Builds the mode-matching regions in metres, front to back: one bore for the input waveguide,
 * then a bore and a slot per section, so slots[i] belongs to the step between bores[i] and bores[i
 * + 1].
 */
#include "solvers/body_to_modes/body_to_modes.h"

namespace body_to_modes {

modes::Horn horn_of(const body::HornBody& body) {
  const double metres = body.mm_per_unit / 1000.0;
  const double throat = body.sections.empty() ? body.aperture_z : body.sections.front().z;
  modes::Horn horn;
  horn.bores.push_back({body.waveguide_radius * metres, (throat - body.feed_z) * metres});
  for (const body::Section& s : body.sections) {
    horn.bores.push_back({s.bore_radius * metres, (s.end - s.z) * metres});
    horn.slots.push_back(modes::Slot{s.ridge_outer * metres, s.bore_radius * metres,
                                     (s.z - s.slot_bottom) * metres});
  }
  return horn;
}

}  // namespace body_to_modes
