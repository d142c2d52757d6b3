#pragma once

#include <span>
#include <vector>

#include "horn/cad/cad.h"

namespace cad {

// The corners of a profile that is a closed simple polygon in r >= 0, without a repeated closing
// corner; or why the profile is not one. Either sense of travel is kept as given: the modeller
// orients the face itself.
struct CheckedProfile {
  std::vector<ProfilePoint> corners;
  Outcome outcome;
};

CheckedProfile check_profile(std::span<const ProfilePoint> profile);

}  // namespace cad
