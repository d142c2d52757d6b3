// The horn as a reflector feed: its phase centre, and the efficiencies and edge taper it gives a
// paraboloid of a given half-angle with the feed at that phase centre.
//
// The pattern is that of a body of revolution fed in its TE11 mode with E along x:
//   E(theta, phi) = [A(theta) cos(phi) theta_hat - B(theta) sin(phi) phi_hat] exp(-j k r) / r,
// A the E-plane pattern, B the H-plane pattern; co and cross polar by Ludwig's third definition,
// CO = (A + B) / 2 and XP = (A - B) / 2, the fields in the 45-degree plane.
//
// Definitions: P.-S. Kildal, "Factorization of the feed efficiency of paraboloids and Cassegrain
// antennas", IEEE Trans. Antennas Propag. 33(8), 903-908, 1985.
#pragma once

#include <complex>
#include <vector>

namespace feed {

// A and B on rising theta samples from 0 to pi (radians), about a phase reference on the axis.
struct RevolutionPattern {
  double frequency_hz = 0;
  std::vector<double> theta_rad;
  std::vector<std::complex<double>> a;  // E plane (phi = 0)
  std::vector<std::complex<double>> b;  // H plane (phi = 90 degrees)
};

// The main beam the phase centre is fitted over: down to this level below the peak.
inline constexpr double phase_fit_level_db = -12.0;

// Where on the axis the far-field phase is most nearly constant, in metres from the pattern's
// phase reference towards the observer (a source there has phase k d cos(theta)). Fitted by least
// squares of the unwrapped phase over the main beam, down to `level_db`, in each plane; NaN when
// the beam holds fewer than three samples.
struct PhaseCentre {
  double e_plane_m = 0;
  double h_plane_m = 0;
  double mean_m = 0;
  double level_db = phase_fit_level_db;
};

PhaseCentre phase_centre(const RevolutionPattern& pattern, double level_db = phase_fit_level_db);

// The pattern with its phase reference moved `shift_m` along the axis towards the observer.
RevolutionPattern moved_reference(const RevolutionPattern& pattern, double shift_m);

// A paraboloid of half-angle theta0 fed from its focus: the factors of the feed efficiency and
// the edge taper 20 log10 |CO(theta0) / CO(0)| (without the space attenuation).
struct FeedEfficiencies {
  double half_angle_rad = 0;
  double spillover = 0;
  double illumination = 0;  // the taper
  double phase = 0;
  double polarisation = 0;
  double product = 0;  // the aperture efficiency, blockage and surface errors left out
  double edge_taper_db = 0;
};

// For the pattern as referenced: move it to its phase centre first for the usual figures.
FeedEfficiencies feed_efficiencies(const RevolutionPattern& pattern, double half_angle_rad);

// The half-angle of a paraboloid of this focal length over diameter: 2 atan(1 / (4 f/D)).
double half_angle_of(double f_over_d);

}  // namespace feed
