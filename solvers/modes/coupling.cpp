// Coupling integrals between the modes of a guide and those of a wider guide around it.
// Green's identities turn each integral over the annulus into values on its two rims.
#include <array>
#include <cmath>
#include <numbers>

#include <boost/math/quadrature/gauss_kronrod.hpp>

#include "solvers/modes/cylinder.h"
#include "solvers/modes/modes.h"

namespace modes {

namespace {

// A mode's cylinder function on the outer and the inner rim of the annulus.
using RimValues = std::array<cylinder::Value, 2>;

// +1 on the outer rim, -1 on the inner, where the outward normal is -r^.
constexpr std::array<double, 2> rim_sign{1.0, -1.0};

RimValues on_rims(const Guide& a, const Mode& mode) {
  RimValues values{};
  const std::array<double, 2> radii{a.outer, a.inner};
  for (std::size_t i = 0; i < 2; ++i)
    if (radii[i] > 0.0)
      values[i] = cylinder::evaluate(mode.j_coef, mode.y_coef, mode.cutoff * radii[i]);
  return values;
}

// Integral over the annulus of e_m . e_n by adaptive Gauss-Kronrod, for the pairs
// whose cutoffs are too close for the closed form's 1 / (km^2 - kn^2).
double by_quadrature(const Guide& a, const Mode& m, const Mode& n) {
  const auto integrand = [&](double r) {
    const RadialField fm = radial_field(m, r), fn = radial_field(n, r);
    return std::numbers::pi * (fm.e_r * fn.e_r + fm.e_phi * fn.e_phi) * r;
  };
  return boost::math::quadrature::gauss_kronrod<double, 61>::integrate(integrand, a.inner, a.outer,
                                                                       8, 1e-12);
}

double couple(const Guide& a, const Mode& m, const RimValues& vm, const Mode& n,
              const RimValues& vn) {
  const std::array<double, 2> radii{a.outer, a.inner};
  const double km2 = m.cutoff * m.cutoff, kn2 = n.cutoff * n.cutoff;
  double sum = 0.0;
  if (m.family == Family::tm && n.family == Family::te) return 0.0;  // Z_m is 0 on both rims
  if (m.family == Family::te && n.family == Family::tm) {
    // (z x grad psi_m) . grad phi_n is a curl: Stokes leaves Z_m Z_n on the rims.
    for (std::size_t i = 0; i < 2; ++i) sum += rim_sign[i] * vm[i].z * vn[i].z;
    return std::numbers::pi * sum;
  }
  if (std::abs(km2 - kn2) <= 1e-6 * std::max(km2, kn2)) return by_quadrature(a, m, n);
  if (m.family == Family::te) {
    // TE-TE: km^2 / (km^2 - kn^2) times the contour integral of psi_m dpsi_n/dn.
    for (std::size_t i = 0; i < 2; ++i)
      sum += rim_sign[i] * radii[i] * n.cutoff * vm[i].z * vn[i].dz;
    return std::numbers::pi * km2 / (km2 - kn2) * sum;
  }
  // TM-TM: kn^2 / (kn^2 - km^2) times the contour integral of phi_n dphi_m/dn.
  for (std::size_t i = 0; i < 2; ++i) sum += rim_sign[i] * radii[i] * m.cutoff * vn[i].z * vm[i].dz;
  return std::numbers::pi * kn2 / (kn2 - km2) * sum;
}

}  // namespace

Eigen::MatrixXd coupling(const Guide& a, const std::vector<Mode>& a_modes,
                         const std::vector<Mode>& b_modes) {
  std::vector<RimValues> va, vb;
  for (const Mode& m : a_modes) va.push_back(on_rims(a, m));
  for (const Mode& n : b_modes) vb.push_back(on_rims(a, n));
  Eigen::MatrixXd x(a_modes.size(), b_modes.size());
  for (std::size_t i = 0; i < a_modes.size(); ++i)
    for (std::size_t j = 0; j < b_modes.size(); ++j)
      x(i, j) = couple(a, a_modes[i], va[i], b_modes[j], vb[j]);
  return x;
}

}  // namespace modes
