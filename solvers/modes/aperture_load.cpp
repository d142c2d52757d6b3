// The reflection the modes meet at the aperture, and the power the waves there carry.
#include <cmath>
#include <complex>

#include "solvers/modes/radiation.h"

namespace modes {

// free_space: each mode's E over H equal to free space's, (a + b) Z = b - a. flanged: the rim
// basis's reflection.
Eigen::MatrixXcd aperture_load(const std::vector<Mode>& modes, double radius, double k,
                               ApertureReflection reflection, const RimBasis* rim) {
  const auto n = static_cast<Eigen::Index>(modes.size());
  switch (reflection) {
    case ApertureReflection::none: return Eigen::MatrixXcd::Zero(n, n);
    case ApertureReflection::free_space: {
      const Eigen::VectorXcd z = wave_impedances(modes, axial_wavenumbers(modes, k), k);
      return ((1.0 - z.array()) / (1.0 + z.array())).matrix().asDiagonal();
    }
    case ApertureReflection::flanged:
      return solve_rim(rim != nullptr ? *rim : rim_basis(modes, radius, k, false), k).reflection;
  }
  return Eigen::MatrixXcd::Zero(n, n);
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
