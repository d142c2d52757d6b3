// The horn's figures across the band, as a reflector feed: gain and realized gain, beamwidths,
// cross-polar peak and phase centre at each pattern frequency, and the feed's efficiencies for a
// reflector of a given half-angle.
#pragma once

#include <optional>
#include <vector>

#include "simulation/results.h"
#include "solvers/feed/feed.h"

namespace simulation {

// Where the phase centre lies, in metres behind the aperture plane (inside the horn when
// positive), in each plane and their mean.
struct PhaseCentreBehind {
  double e_plane_m = 0;
  double h_plane_m = 0;
  double mean_m = 0;
};

struct BandFigure {
  double frequency_hz = 0;
  double s11_db = 0;  // not a number where the band's S11 does not reach
  double directivity_dbi = 0;
  double gain_dbi = 0;           // the metal is perfect: the directivity
  double realized_gain_dbi = 0;  // less the mismatch, 10 log10(1 - |S11|^2)
  double beamwidth_3db_e_deg = 0;
  double beamwidth_3db_h_deg = 0;
  double beamwidth_10db_e_deg = 0;
  double beamwidth_10db_h_deg = 0;
  double cross_polar_peak_db = 0;
  PhaseCentreBehind phase_centre;
  // For the reflector asked for, with the feed at the mean phase centre.
  std::optional<feed::FeedEfficiencies> efficiencies;
};

// The figures at each of these patterns, rising in frequency, S11 read from the band's where a
// pattern lacks its own; with a half-angle, the feed's efficiencies for that reflector too.
std::vector<BandFigure> band_figures(const std::vector<SimulatedPattern>& patterns,
                                     const std::vector<S11Point>& s11,
                                     std::optional<double> half_angle_rad);

// The patterns spread across the band, or where a solver has none, its pattern frequencies.
const std::vector<SimulatedPattern>& band_patterns(const Simulation& simulation);

}  // namespace simulation
