/*
 * Finds an attribute by linear scan; the first match wins, and nullptr means none.
 */
#include "geofile/geometry_file.h"

namespace geofile {

const Attribute* ObjectBlock::find(std::string_view attribute) const {
  for (const Attribute& candidate : attributes) {
    if (candidate.name == attribute) return &candidate;
  }
  return nullptr;
}

}  // namespace geofile
