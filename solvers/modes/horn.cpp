// The horn's regions from its section dimensions, and the checks they must pass.
#include "solvers/modes/modes.h"

namespace modes {

// Radii r0, r1, r2 give three bores and two slots, slot n - 1 sitting between bores n - 1 and n.
// Nothing is validated here; an empty list yields a horn that check_horn reports as no_bore.
Horn corrugated_horn(const Sections& sections) {
  Horn horn;
  if (sections.radii.empty()) return horn;
  horn.bores.push_back({sections.radii.front(), sections.feed_length});
  for (std::size_t n = 1; n < sections.radii.size(); ++n) {
    horn.bores.push_back({sections.radii[n], sections.length});
    // A depth missing from the list becomes -1, which check_horn refuses, so a short list cannot
    // pass as a slot of depth 0.
    const double depth = n - 1 < sections.depths.size() ? sections.depths[n - 1] : -1.0;
    horn.slots.push_back(Slot{sections.radii[n - 1] + sections.ridge, sections.radii[n], depth});
  }
  return horn;
}

// Written as !(x > 0) so that a NaN fails too.
HornCheck check_horn(const Horn& horn, int modes_in_widest_bore) {
  if (horn.bores.empty()) return {Fault::no_bore, 0};
  // Tested before the loops because slot i is compared with bores i and i + 1.
  if (horn.slots.size() + 1 != horn.bores.size()) return {Fault::slot_count, 0};
  for (std::size_t i = 0; i < horn.bores.size(); ++i) {
    if (!(horn.bores[i].radius > 0.0)) return {Fault::bore_radius, i};
    if (!(horn.bores[i].length >= 0.0)) return {Fault::bore_length, i};
  }
  for (std::size_t i = 0; i < horn.slots.size(); ++i) {
    if (!horn.slots[i]) continue;
    const Slot& slot = *horn.slots[i];
    // These bounds together force bore i + 1 to be wider than bore i, so a slot passes only at a
    // widening step; make_face relies on this when it ignores slots at a narrowing one.
    const bool annulus = slot.inner >= horn.bores[i].radius && slot.outer > slot.inner &&
                         slot.outer <= horn.bores[i + 1].radius;
    if (!annulus) return {Fault::slot_radii, i};
    if (!(slot.depth >= 0.0)) return {Fault::slot_depth, i};
  }
  if (modes_in_widest_bore < 1) return {Fault::mode_count, 0};
  return {};
}

}  // namespace modes
