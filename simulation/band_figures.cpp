/*
 * Condenses simulated patterns into one row of figures per frequency, sorted by frequency. Each
 * row copies the pattern's own directivity, beamwidths and cross-polar level, adds the mismatch
 * loss from S11, and, where the far field has enough angles, the phase centre and the feed
 * efficiencies about it. The S11 curve only fills in for patterns that lack a finite value of
 * their own.
 */
#include "simulation/band_figures.h"

#include <algorithm>
#include <cmath>

namespace simulation {

namespace {

// S11 in dB at `frequency_hz`, linear between the band's samples; NaN outside them.
double s11_between(const std::vector<S11Point>& s11, double frequency_hz) {
  // Looks at neighbouring pairs, so the samples must be in ascending frequency, and fewer than two
  // give NaN.
  for (std::size_t n = 1; n < s11.size(); ++n) {
    const S11Point& low = s11[n - 1];
    const S11Point& high = s11[n];
    if (frequency_hz >= low.frequency_hz && frequency_hz <= high.frequency_hz) {
      // For samples at 10 and 12 GHz, 10.5 GHz gives t = 0.25.
      const double t = (frequency_hz - low.frequency_hz) / (high.frequency_hz - low.frequency_hz);
      return low.s11_db + t * (high.s11_db - low.s11_db);
    }
  }
  return NAN;
}

BandFigure figure_of(const SimulatedPattern& simulated, const std::vector<S11Point>& s11,
                     std::optional<double> half_angle_rad) {
  const pattern::PatternFigures& p = simulated.figures;
  BandFigure figure;
  figure.frequency_hz = p.frequency_hz;
  // Outside the curve this stays NaN, which then makes the realized gain NaN as well.
  figure.s11_db =
      std::isfinite(simulated.s11_db) ? simulated.s11_db : s11_between(s11, p.frequency_hz);
  figure.directivity_dbi = p.directivity_dbi;
  figure.gain_dbi = p.directivity_dbi;
  // S11 is a power ratio in dB: -10 dB reflects 0.1 of the power, and the remaining 0.9 lowers the
  // gain by about 0.46 dB.
  const double reflected = std::pow(10.0, figure.s11_db / 10);
  figure.realized_gain_dbi = figure.gain_dbi + 10 * std::log10(1 - reflected);
  figure.beamwidth_3db_e_deg = p.beamwidth_3db_e_deg;
  figure.beamwidth_3db_h_deg = p.beamwidth_3db_h_deg;
  figure.beamwidth_10db_e_deg = p.beamwidth_10db_e_deg;
  figure.beamwidth_10db_h_deg = p.beamwidth_10db_h_deg;
  figure.cross_polar_peak_db = p.cross_polar_peak_db;

  const feed::RevolutionPattern& field = simulated.far_field;
  // With fewer than three angles no fit is attempted: the phase centre is NaN and the efficiencies
  // are not set.
  if (field.theta_rad.size() < 3) {
    figure.phase_centre = {NAN, NAN, NAN};
    return figure;
  }
  // The fit is about the aperture's centre, forward positive.
  const feed::PhaseCentre centre = feed::phase_centre(field);
  figure.phase_centre = {-centre.e_plane_m, -centre.h_plane_m, -centre.mean_m};
  // The reference is moved by the fit's own value, not by the negated one stored in the figure.
  // Without a half-angle or a finite mean there are no efficiencies.
  if (half_angle_rad && std::isfinite(centre.mean_m))
    figure.efficiencies =
        feed::feed_efficiencies(feed::moved_reference(field, centre.mean_m), *half_angle_rad);
  return figure;
}

}  // namespace

// Falls back to the main patterns when no band patterns exist. The result refers into the
// simulation, which must outlive it.
const std::vector<SimulatedPattern>& band_patterns(const Simulation& simulation) {
  return simulation.band_patterns.empty() ? simulation.patterns : simulation.band_patterns;
}

std::vector<BandFigure> band_figures(const std::vector<SimulatedPattern>& patterns,
                                     const std::vector<S11Point>& s11,
                                     std::optional<double> half_angle_rad) {
  std::vector<BandFigure> figures;
  for (const SimulatedPattern& simulated : patterns)
    figures.push_back(figure_of(simulated, s11, half_angle_rad));
  // Patterns may arrive in any order; the rows leave in ascending frequency.
  std::sort(figures.begin(), figures.end(), [](const BandFigure& a, const BandFigure& b) {
    return a.frequency_hz < b.frequency_hz;
  });
  return figures;
}

}  // namespace simulation
