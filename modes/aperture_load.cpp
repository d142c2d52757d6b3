// The horn closed by its aperture: the reflection each mode meets there, the feed's
// S11 and the waves at the aperture for unit TE11 power at the feed.
#include <cmath>
#include <complex>

#include "modes/radiation.h"

namespace modes {

// The mode's E over H equal to free space's: (a + b) Z = b - a.
Eigen::VectorXcd aperture_load(const Eigen::VectorXcd& z, ApertureReflection reflection) {
  if (reflection == ApertureReflection::none) return Eigen::VectorXcd::Zero(z.size());
  return (1.0 - z.array()) / (1.0 + z.array());
}

// With a2 = G b2 at the aperture: b2 = (I - S22 G)^-1 S21 a1 and b1 = S11 a1 + S12 a2,
// for a1 the feed's TE11 alone, of amplitude sqrt 2 (unit power).
Response respond(const Model& model, double frequency, ApertureReflection reflection) {
  const double k = wavenumber(frequency);
  const Gsm s = scatter(model, frequency);
  const std::vector<Mode>& modes = model.bore_modes.back();
  const Eigen::VectorXcd load =
      aperture_load(wave_impedances(modes, axial_wavenumbers(modes, k), k), reflection);
  const auto n = static_cast<Eigen::Index>(modes.size());
  const double amplitude = std::sqrt(2.0);
  Response r;
  r.aperture.radius = model.radii.back();
  r.aperture.k = k;
  r.aperture.modes = modes;
  r.aperture.leaving = (Eigen::MatrixXcd::Identity(n, n) - s.s22 * load.asDiagonal())
                           .partialPivLu()
                           .solve(amplitude * s.s21.col(0));
  r.aperture.returning = load.cwiseProduct(r.aperture.leaving);
  r.s11 = s.s11(0, 0) + (s.s12.row(0) * r.aperture.returning).value() / amplitude;
  return r;
}

// Half the real part of E H* mode by mode, with E = sqrt(Z) (b + a) and H = (b - a) / sqrt(Z):
// (|b|^2 - |a|^2) / 2 for a propagating mode; an evanescent one carries power only when both
// waves are present, through the product of the two.
double aperture_power(const ApertureWaves& waves) {
  const Eigen::VectorXcd z =
      wave_impedances(waves.modes, axial_wavenumbers(waves.modes, waves.k), waves.k);
  double power = 0.0;
  for (Eigen::Index i = 0; i < z.size(); ++i) {
    const std::complex<double> root = std::sqrt(z[i]);
    const std::complex<double> e = root * (waves.leaving[i] + waves.returning[i]);
    const std::complex<double> h = (waves.leaving[i] - waves.returning[i]) / root;
    power += 0.5 * (e * std::conj(h)).real();
  }
  return power;
}

}  // namespace modes
