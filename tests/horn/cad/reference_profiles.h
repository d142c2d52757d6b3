// Test profiles of solids of revolution and their volume and surface area by Pappus's theorems,
// computed from the (z, r) corners alone.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "horn/cad/cad.h"

namespace cadtest {

struct ReferenceProfile {
  std::string name;
  std::vector<cad::ProfilePoint> corners;
  std::optional<double> closed_form_volume_mm3;  // from a textbook formula, when there is one
};

// Test names and failure messages show the profile by name.
inline void PrintTo(const ReferenceProfile& profile, std::ostream* out) { *out << profile.name; }

// A tube, the same tube given clockwise, a stepped corrugated horn wall, a conical tube, a
// frustum and a cone (both with an edge on the axis).
std::vector<ReferenceProfile> reference_profiles();

// Volume = 2π·A·r̄ with A·r̄ the first moment of the polygon about the axis.
double pappus_volume(const std::vector<cad::ProfilePoint>& corners);

// Area = Σ over edges of 2π·(edge length)·(mean r of the edge).
double pappus_area(const std::vector<cad::ProfilePoint>& corners);

}  // namespace cadtest
