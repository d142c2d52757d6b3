#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geometry_reader/horn.h"

namespace report {

// The recommended slot depth, in wavelengths: λ/4 to λ/2.
inline constexpr double min_slot_depth_wavelengths = 0.25;
inline constexpr double max_slot_depth_wavelengths = 0.5;

// A design rule the horn breaks. Checks only report; they change nothing.
struct Warning {
  std::string rule;           // short name, e.g. "corrugations_per_wavelength"
  std::string quantity;       // what `value` measures, e.g. "corrugations per wavelength"
  double value = 0;           // the value found (for per-section rules, the one farthest out)
  std::optional<double> low;  // the recommended range
  std::optional<double> high;
  std::vector<int> sections;  // sections that break a per-section rule
  std::string message;        // one line naming the rule, the value and the range
};

// Design rules of an axially corrugated horn, in this order:
//  - corrugations per wavelength: pitch slot_w + ridge from λ/10 to λ/5 (5 to 10 per wavelength);
//  - slot-to-pitch ratio slot_w / (slot_w + ridge) from 0.7 to 0.9;
//  - every slot depth from λ/4 to λ/2;
//  - every slot width and section length positive;
//  - aperture radius above the HE11 cutoff 0.383 λ;
//  - input waveguide in the TE11 single-mode window 1.841 < k·a < 2.405;
//  - at least one section.
// The rules on the corrugations apply only when there is a section; a rule whose values could
// not be evaluated is skipped.
std::vector<Warning> check_design(const geometry_reader::Horn& horn);

}  // namespace report
