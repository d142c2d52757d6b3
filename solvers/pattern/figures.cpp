/*
 * Boils three cuts and a peak directivity down to one record of scalar figures, which also takes
 * over the cuts themselves.
 */
#include "solvers/pattern/figures.h"

#include <cmath>
#include <utility>

namespace pattern {

PatternFigures read_figures(double frequency_hz, PatternCut e_plane, PatternCut h_plane,
                            PatternCut diagonal, double peak_directivity,
                            double aperture_radius_m) {
  PatternFigures p;
  p.frequency_hz = frequency_hz;
  // Directivity is a power ratio, hence 10 log10: 100 gives 20 dBi.
  p.directivity_dbi = 10.0 * std::log10(peak_directivity);
  p.aperture_efficiency = aperture_efficiency(peak_directivity, aperture_radius_m, frequency_hz);
  p.beamwidth_3db_e_deg = beamwidth(e_plane, 3.0);
  p.beamwidth_3db_h_deg = beamwidth(h_plane, 3.0);
  p.beamwidth_10db_e_deg = beamwidth(e_plane, 10.0);
  p.beamwidth_10db_h_deg = beamwidth(h_plane, 10.0);
  p.cross_polar_peak_db = peak_cross_polar_db(diagonal);
  // The cuts are moved last because the beamwidths and the cross-polar peak above still read them.
  p.e_plane = std::move(e_plane);
  p.h_plane = std::move(h_plane);
  p.diagonal = std::move(diagonal);
  return p;
}

}  // namespace pattern
