// Cuts of the aperture's far field.
#include <cmath>
#include <numbers>

#include "solvers/modes/radiation.h"

namespace modes {

// Joins two half-planes of the far field, phi0 + 180 degrees at negative angles and phi0 at
// positive ones, into one rising cut.
pattern::PatternCut pattern_cut(const FarField& field, double phi0_deg) {
  constexpr double degree = std::numbers::pi / 180.0;
  std::vector<pattern::CutSample> samples;
  const auto add = [&](std::size_t t, double phi, double sign) {
    samples.push_back({sign * field.theta[t] / degree, phi,
                       field.samples[t].e_plane * std::cos(phi),
                       -field.samples[t].h_plane * std::sin(phi)});
  };
  const double front = phi0_deg * degree, back = front + std::numbers::pi;
  // Counts down and stops at t = 1, so the sample at index 0, the axis, comes only from the second
  // loop.
  for (std::size_t t = field.theta.size(); t-- > 1;) add(t, back, -1.0);
  for (std::size_t t = 0; t < field.theta.size(); ++t) add(t, front, 1.0);
  return pattern::ludwig3_cut(phi0_deg, samples);
}

}  // namespace modes
