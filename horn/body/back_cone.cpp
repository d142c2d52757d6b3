#include <algorithm>

#include "horn/body/dimensions.h"

namespace body::detail {

std::vector<SlotOutside> slots_outside(const HornBody& body) {
  // The back cone is the outline's segment from node 2 to node 3; behind it, the feed plane
  // closes a folded outline.
  const Point& from = body.exterior.nodes[1];
  const Point& to = body.exterior.nodes[2];
  auto back_at = [&](double r) {
    const double cone = from.z + (r - from.r) * (to.z - from.z) / (to.r - from.r);
    return std::max(cone, body.feed_z);
  };
  std::vector<SlotOutside> outside;
  for (const Section& s : body.sections) {
    // The slot's outer bottom corner is the one nearest the cone.
    const double back = back_at(s.bore_radius);
    if (back > s.slot_bottom) {
      outside.push_back({s.number, s.slot_bottom, back, back - s.slot_bottom});
    }
  }
  return outside;
}

}  // namespace body::detail
