// The aperture admittance of a circular guide opening into a metal plane: the spectral-domain
// (plane-wave spectrum) method of T. S. Bird, "Mode coupling in a planar circular waveguide
// array", IEE J. Microwaves, Optics and Acoustics 3(5), 1979, for one aperture.
//
// The aperture field E = sum V_n e_n radiates into the half space through its transverse
// spectrum; a plane wave of transverse wavenumber kt carries the magnetic field
// (k / kz) z x E for its part along kt (TM) and (kz / k) z x E across it (TE). The reaction
// of each mode's magnetic field z x e_m on it gives, with kz = -j sqrt(kt^2 - k^2) beyond k,
//   Y~(m, n) = 1/4pi Int_0^inf kt [k/kz T_m T_n + kz/k U_m U_n] dkt,
// T and U the modes' spectra along and across kt after the angle is integrated. For an
// order-1 mode of a circular guide of radius a, x = kc a, y = kt a, they close by Lommel's
// integrals into (in units of c = pi A kc a J0(x), A the mode's j_coef):
//   TE: T = 2 J1(y) / y,                U = 2 x^2 J1'(y) / (x^2 - y^2),
//   TM: T = -2 y J1(y) / (x^2 - y^2),   U = 0.
// The integral itself is half_space.h's.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "solvers/modes/cylinder.h"
#include "solvers/modes/flanged_tail.h"
#include "solvers/modes/half_space.h"
#include "solvers/modes/mode_spectra.h"
#include "solvers/modes/radiation.h"

namespace modes {

namespace {

// The kt integral runs this far in y past the fastest mode's cutoff (or past 2 ka): the part
// left out falls as the square of its start, under 2e-5 of the TE11 reflection here.
constexpr double tail_reach = 200.0;
// Below this distance of kt from kc the removable singularities take their limit.
constexpr double limit_gap = 1e-7;

}  // namespace

namespace detail {

void mode_spectra(const std::vector<Mode>& modes, double radius, double y,
                  Eigen::Ref<Eigen::VectorXd> t, Eigen::Ref<Eigen::VectorXd> u) {
  // J1' = J0 - J1/y from the J1 already at hand: two Bessel functions per node, not three.
  const double j1 = cylinder::j1(y), j1_over_y = y == 0.0 ? 0.5 : j1 / y;
  const double j1_prime = y == 0.0 ? 0.5 : cylinder::j0(y) - j1_over_y;
  for (std::size_t m = 0; m < modes.size(); ++m) {
    const Mode& mode = modes[m];
    const auto i = static_cast<Eigen::Index>(m);
    const double x = mode.cutoff * radius, gap = x * x - y * y;
    const bool at_cutoff = std::abs(x - y) < limit_gap * x;
    if (mode.family == Family::te) {
      t[i] = 2.0 * j1_over_y;
      u[i] = at_cutoff ? x * (1.0 - 1.0 / (x * x)) * j1 : 2.0 * x * x * j1_prime / gap;
    } else {
      t[i] = at_cutoff ? cylinder::j1_prime(x) : -2.0 * y * j1 / gap;
      u[i] = 0.0;
    }
  }
}

double mode_spectrum_unit(const Mode& mode, double radius) {
  const double x = mode.cutoff * radius;
  return std::numbers::pi * mode.j_coef * x * cylinder::j0(x);
}

}  // namespace detail

namespace {

detail::SpectrumFill fill(const std::vector<Mode>& modes, double radius) {
  return [&modes, radius](double y, Eigen::Ref<Eigen::VectorXd> t, Eigen::Ref<Eigen::VectorXd> u) {
    detail::mode_spectra(modes, radius, y, t, u);
  };
}

Eigen::Index size(const std::vector<Mode>& modes) {
  return static_cast<Eigen::Index>(modes.size());
}

// The kt integral's end: past the fastest mode's spectrum, or past 2 ka.
double integral_end(const std::vector<Mode>& modes, double radius, double ka) {
  double fastest = 0.0;
  for (const Mode& m : modes) fastest = std::max(fastest, m.cutoff * radius);
  return std::max(fastest, 2.0 * ka) + tail_reach;
}

// The factors c of each mode, the 1/4pi, and sqrt(Z) on both sides for waves.
Eigen::MatrixXcd admittance(const std::vector<Mode>& modes, double radius, double k,
                            const detail::ReactionSums& s) {
  const Eigen::VectorXcd z = wave_impedances(modes, axial_wavenumbers(modes, k), k);
  Eigen::VectorXcd scale(z.size());
  for (Eigen::Index m = 0; m < z.size(); ++m)
    scale[m] = std::sqrt(z[m]) *
               detail::mode_spectrum_unit(modes[static_cast<std::size_t>(m)], radius) /
               std::sqrt(4.0 * std::numbers::pi);
  Eigen::MatrixXcd y(z.size(), z.size());
  y.real() = s.conductance;
  y.imag() = s.susceptance;
  return scale.asDiagonal() * y * scale.asDiagonal();
}

}  // namespace

FlangedTail flanged_tail(const std::vector<Mode>& modes, double radius, double k_max) {
  const double ka_max = k_max * radius;
  return detail::spectral_tail(size(modes), fill(modes, radius), ka_max,
                               integral_end(modes, radius, ka_max));
}

Eigen::MatrixXcd flanged_admittance(const std::vector<Mode>& modes, double radius, double k,
                                    const FlangedTail* tail) {
  const double ka = k * radius;
  return admittance(modes, radius, k,
                    detail::reaction_sums(size(modes), fill(modes, radius), ka,
                                          integral_end(modes, radius, ka), tail));
}

namespace detail {

Eigen::MatrixXcd flanged_admittance_direct(const std::vector<Mode>& modes, double radius, double k,
                                           const FlangedTail& tail) {
  const double ka = k * radius;
  return admittance(modes, radius, k,
                    reaction_sums_direct(size(modes), fill(modes, radius), ka,
                                         integral_end(modes, radius, ka), tail));
}

}  // namespace detail

}  // namespace modes
