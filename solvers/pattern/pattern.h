// Pattern figures shared by every solver: cuts through the axis split into co and cross polar,
// beamwidths, the cross-polar peak and the aperture efficiency. Each solver builds a cut's
// samples from its own far field; the figures read from the cut are defined here once.
#pragma once

#include <complex>
#include <vector>

namespace pattern {

// The far field at one sample of a cut: E_theta and E_phi (any common scale) at the angle
// the cut shows, in the half-plane phi_rad.
struct CutSample {
  double angle_deg = 0.0;  // from -180 to 180: negative on the half-plane phi0 + 180 degrees
  double phi_rad = 0.0;
  std::complex<double> e_theta;
  std::complex<double> e_phi;
};

// A cut through the axis in the plane phi = phi0: angle from -180 to 180 degrees, co and
// cross polar by Ludwig's third definition with the reference along x.
struct PatternCut {
  double phi_deg = 0.0;
  std::vector<double> angle_deg;
  std::vector<double> co_db;     // relative to the cut's co-polar peak
  std::vector<double> cross_db;  // relative to the same peak
};

// The cut of the samples, in their order, by Ludwig's third definition:
//   co = E_theta cos(phi) - E_phi sin(phi),  cross = E_theta sin(phi) + E_phi cos(phi).
PatternCut ludwig3_cut(double phi0_deg, const std::vector<CutSample>& samples);

// Full width (degrees) where the co-polar pattern first falls `level_db` below the main
// beam's peak on either side; NaN if it never does.
double beamwidth(const PatternCut& cut, double level_db);

// The highest cross-polar level of the cut, dB below its co-polar peak; NaN when empty.
double peak_cross_polar_db(const PatternCut& cut);

// Directivity (linear) against that of a uniformly lit aperture of the same area, (ka)^2.
double aperture_efficiency(double directivity, double aperture_radius_m, double frequency_hz);

}  // namespace pattern
