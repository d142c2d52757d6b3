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
// integrals into (in units of c = pi A kc a^2 J0(x), A the mode's j_coef):
//   TE: T = 2 J1(y) / y,                U = 2 x^2 J1'(y) / (x^2 - y^2),
//   TM: T = -2 y J1(y) / (x^2 - y^2),   U = 0.
// The branch point kt = k is removed by kt = k sin(u) below it and kt = k cosh(v) above, up
// to 2k; beyond, kt itself runs to well past the fastest mode's spectrum.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include <boost/math/quadrature/gauss.hpp>

#include "modes/cylinder.h"
#include "modes/radiation.h"

namespace modes {

namespace {

using rule = boost::math::quadrature::gauss<double, 10>;

// Panels of the kt integral this wide in y = kt a: the spectra's products swing with period
// pi, which 10-point Gauss-Legendre follows to 1e-6 of the result over 4.
constexpr double panel_width = 4.0;
// The kt integral runs this far in y past the fastest mode's cutoff (or past 2 ka): the part
// left out falls as the square of its start, under 2e-5 of the TE11 reflection here.
constexpr double tail_reach = 200.0;
// Below this distance of kt from kc the removable singularities take their limit.
constexpr double limit_gap = 1e-7;

// Nodes of the kt integral, y = kt a, with the weights of the two kernels y dy k/kz (TM)
// and y dy kz/k (TE) in units of a^-2: real below the branch point, imaginary above it
// (their j left out).
struct Nodes {
  std::vector<double> y, tm, te;
};

// Gauss-Legendre on `panels` equal panels of [from, to], the node and its weight to `add`.
template <class Add>
void panels(double from, double to, int count, Add add) {
  const double width = (to - from) / count;
  for (int p = 0; p < count; ++p) {
    const double middle = from + (p + 0.5) * width;
    for (std::size_t i = 0; i < rule::abscissa().size(); ++i)
      for (const double side : {-1.0, 1.0}) {
        if (rule::abscissa()[i] == 0.0 && side > 0.0) continue;  // a centre node once
        add(middle + side * 0.5 * width * rule::abscissa()[i], 0.5 * width * rule::weights()[i]);
      }
  }
}

int panel_count(double span) { return 1 + static_cast<int>(std::ceil(span / panel_width)); }

// y = ka sin(u): y dy ka/s = ka^2 sin(u) du, y dy s/ka = ka^2 sin(u) cos^2(u) du.
Nodes visible_nodes(double ka) {
  Nodes n;
  panels(0.0, std::numbers::pi / 2, panel_count(ka), [&](double u, double w) {
    const double s = std::sin(u), c = std::cos(u);
    n.y.push_back(ka * s);
    n.tm.push_back(w * ka * ka * s);
    n.te.push_back(w * ka * ka * s * c * c);
  });
  return n;
}

// y = ka cosh(v) up to 2 ka: y dy ka/|s| = ka^2 cosh(v) dv, y dy |s|/ka = ka^2 cosh(v) sinh^2(v)
// dv; then y itself to y_max. The TE kernel is -j times its weight, the TM one +j.
Nodes invisible_nodes(double ka, double y_max) {
  Nodes n;
  panels(0.0, std::acosh(2.0), panel_count(ka), [&](double v, double w) {
    const double c = std::cosh(v), s = std::sinh(v);
    n.y.push_back(ka * c);
    n.tm.push_back(w * ka * ka * c);
    n.te.push_back(w * ka * ka * c * s * s);
  });
  panels(2.0 * ka, y_max, panel_count(y_max - 2.0 * ka), [&](double y, double w) {
    const double s = std::sqrt(y * y - ka * ka);
    n.y.push_back(y);
    n.tm.push_back(w * y * ka / s);
    n.te.push_back(w * y * s / ka);
  });
  return n;
}

// Each mode's spectra at the nodes, each column scaled by the square root of its weight.
struct Spectra {
  Eigen::MatrixXd tm, te;  // rows: modes; columns: nodes
};

Spectra spectra(const std::vector<Mode>& modes, double radius, const Nodes& n) {
  const auto rows = static_cast<Eigen::Index>(modes.size());
  const auto cols = static_cast<Eigen::Index>(n.y.size());
  Spectra s{Eigen::MatrixXd(rows, cols), Eigen::MatrixXd(rows, cols)};
  for (Eigen::Index q = 0; q < cols; ++q) {
    const auto at = static_cast<std::size_t>(q);
    const double y = n.y[at], j1 = cylinder::j1(y);
    const double j1_prime = cylinder::j1_prime(y), j1_over_y = y == 0.0 ? 0.5 : j1 / y;
    const double root_tm = std::sqrt(n.tm[at]), root_te = std::sqrt(n.te[at]);
    for (Eigen::Index m = 0; m < rows; ++m) {
      const Mode& mode = modes[static_cast<std::size_t>(m)];
      const double x = mode.cutoff * radius, gap = x * x - y * y;
      const bool at_cutoff = std::abs(x - y) < limit_gap * x;
      double t = 0.0, u = 0.0;
      if (mode.family == Family::te) {
        t = 2.0 * j1_over_y;
        u = at_cutoff ? x * (1.0 - 1.0 / (x * x)) * j1 : 2.0 * x * x * j1_prime / gap;
      } else {
        t = at_cutoff ? cylinder::j1_prime(x) : -2.0 * y * j1 / gap;
      }
      s.tm(m, q) = root_tm * t;
      s.te(m, q) = root_te * u;
    }
  }
  return s;
}

}  // namespace

Eigen::MatrixXcd flanged_admittance(const std::vector<Mode>& modes, double radius, double k) {
  const double ka = k * radius;
  double fastest = 0.0;
  for (const Mode& m : modes) fastest = std::max(fastest, m.cutoff * radius);
  const Spectra seen = spectra(modes, radius, visible_nodes(ka));
  const Spectra unseen =
      spectra(modes, radius, invisible_nodes(ka, std::max(fastest, 2.0 * ka) + tail_reach));

  // Only the lower triangles: the matrices are symmetric.
  const Eigen::Index n = seen.tm.rows();
  Eigen::MatrixXd conductance = Eigen::MatrixXd::Zero(n, n);
  conductance.selfadjointView<Eigen::Lower>().rankUpdate(seen.tm);
  conductance.selfadjointView<Eigen::Lower>().rankUpdate(seen.te);
  Eigen::MatrixXd susceptance = Eigen::MatrixXd::Zero(n, n);
  susceptance.selfadjointView<Eigen::Lower>().rankUpdate(unseen.tm);
  susceptance.selfadjointView<Eigen::Lower>().rankUpdate(unseen.te, -1.0);
  conductance.triangularView<Eigen::StrictlyUpper>() = conductance.transpose();
  susceptance.triangularView<Eigen::StrictlyUpper>() = susceptance.transpose();

  // The factors c of each mode, the 1/4pi, and sqrt(Z) on both sides for waves.
  const Eigen::VectorXcd z = wave_impedances(modes, axial_wavenumbers(modes, k), k);
  Eigen::VectorXcd scale(z.size());
  for (Eigen::Index m = 0; m < z.size(); ++m) {
    const Mode& mode = modes[static_cast<std::size_t>(m)];
    const double x = mode.cutoff * radius;
    const double c = std::numbers::pi * mode.j_coef * mode.cutoff * radius * cylinder::j0(x);
    scale[m] = std::sqrt(z[m]) * c / std::sqrt(4.0 * std::numbers::pi);
  }
  Eigen::MatrixXcd y(z.size(), z.size());
  y.real() = conductance;
  y.imag() = susceptance;
  return scale.asDiagonal() * y * scale.asDiagonal();
}

}  // namespace modes
