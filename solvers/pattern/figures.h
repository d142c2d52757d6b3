// The figures every solver reports for a pattern frequency, read the same way from its three
// cuts so that the solvers compare figure by figure.
#pragma once

#include "solvers/pattern/pattern.h"

namespace pattern {

// What a pattern frequency's far field gives.
struct PatternFigures {
  double frequency_hz = 0;
  double directivity_dbi = 0;
  double beamwidth_3db_e_deg = 0;
  double beamwidth_3db_h_deg = 0;
  double beamwidth_10db_e_deg = 0;
  double beamwidth_10db_h_deg = 0;
  double cross_polar_peak_db = 0;  // in the 45-degree plane, below the co-polar peak
  double aperture_efficiency = 0;
  PatternCut e_plane;   // phi = 0: E along x
  PatternCut h_plane;   // phi = 90 degrees
  PatternCut diagonal;  // phi = 45 degrees
};

// The figures of the cuts at phi 0, 90 and 45 degrees, with the peak directivity (linear) and
// the radius (m) of the aperture it is set against.
PatternFigures read_figures(double frequency_hz, PatternCut e_plane, PatternCut h_plane,
                            PatternCut diagonal, double peak_directivity, double aperture_radius_m);

}  // namespace pattern
