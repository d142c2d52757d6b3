// Axial wavenumbers and wave impedances of a guide's modes at one frequency.
#include <cmath>
#include <complex>
#include <numbers>

#include "common/physics/constants.h"
#include "solvers/modes/modes.h"

namespace modes {

namespace {

using physics::speed_of_light;

// A mode exactly at cutoff has no wave impedance; it is moved this fraction of k
// off it, which changes no figure of a matrix that is not itself at cutoff.
constexpr double least_kz = 1e-9;

}  // namespace

double wavenumber(double frequency) { return 2.0 * std::numbers::pi * frequency / speed_of_light; }

Eigen::VectorXcd axial_wavenumbers(const std::vector<Mode>& modes, double k) {
  Eigen::VectorXcd kz(modes.size());
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const double square = k * k - modes[i].cutoff * modes[i].cutoff;
    const double size = std::max(std::sqrt(std::abs(square)), least_kz * k);
    kz[i] = square >= 0.0 ? std::complex<double>(size, 0.0) : std::complex<double>(0.0, -size);
  }
  return kz;
}

Eigen::VectorXcd wave_impedances(const std::vector<Mode>& modes, const Eigen::VectorXcd& kz,
                                 double k) {
  Eigen::VectorXcd z(modes.size());
  for (std::size_t i = 0; i < modes.size(); ++i)
    z[i] = modes[i].family == Family::te ? k / kz[i] : kz[i] / k;
  return z;
}

}  // namespace modes
