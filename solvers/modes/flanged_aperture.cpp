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
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include <boost/math/quadrature/gauss.hpp>

#include "solvers/modes/cylinder.h"
#include "solvers/modes/flanged_tail.h"
#include "solvers/modes/radiation.h"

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

// Panels of y itself on [from, to], beyond 2 ka: y dy ka/|s| and y dy |s|/ka.
void add_far_nodes(Nodes& n, double ka, double from, double to) {
  panels(from, to, panel_count(to - from), [&](double y, double w) {
    const double s = std::sqrt(y * y - ka * ka);
    n.y.push_back(y);
    n.tm.push_back(w * y * ka / s);
    n.te.push_back(w * y * s / ka);
  });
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
  add_far_nodes(n, ka, 2.0 * ka, y_max);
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
    // J1' = J0 - J1/y from the J1 already at hand: two Bessel functions per node, not three.
    const double y = n.y[at], j1 = cylinder::j1(y), j1_over_y = y == 0.0 ? 0.5 : j1 / y;
    const double j1_prime = y == 0.0 ? 0.5 : cylinder::j0(y) - j1_over_y;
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

// The kt integral's end: past the fastest mode's spectrum, or past 2 ka.
double integral_end(const std::vector<Mode>& modes, double radius, double ka) {
  double fastest = 0.0;
  for (const Mode& m : modes) fastest = std::max(fastest, m.cutoff * radius);
  return std::max(fastest, 2.0 * ka) + tail_reach;
}

// Terms of the binomial series of (1 - t)^-1/2 (TM) and (1 - t)^1/2 (TE) the tail keeps: with
// t <= 1/9 the rest is under 1e-15 of the first.
constexpr int tail_terms = 16;

struct Binomial {
  std::array<double, tail_terms> tm{}, te{};
};

Binomial binomial() {
  Binomial b;
  b.tm[0] = b.te[0] = 1.0;
  for (int j = 1; j < tail_terms; ++j) {
    const auto i = static_cast<std::size_t>(j);
    b.tm[i] = b.tm[i - 1] * (2.0 * j - 1.0) / (2.0 * j);
    b.te[i] = b.te[i - 1] * (2.0 * j - 3.0) / (2.0 * j);
  }
  return b;
}

// Lower triangles of the conductance and susceptance sums, before the modes' factors.
struct Sums {
  Eigen::MatrixXd conductance, susceptance;
};

void add_products(Eigen::MatrixXd& lower, const Eigen::MatrixXd& spectra, double sign) {
  lower.selfadjointView<Eigen::Lower>().rankUpdate(spectra, sign);
}

// The integral up to `split` (>= 2 ka), node by node.
Sums near_sums(const std::vector<Mode>& modes, double radius, double ka, double split) {
  const Spectra seen = spectra(modes, radius, visible_nodes(ka));
  const Spectra unseen = spectra(modes, radius, invisible_nodes(ka, split));
  const Eigen::Index n = seen.tm.rows();
  Sums s{Eigen::MatrixXd::Zero(n, n), Eigen::MatrixXd::Zero(n, n)};
  add_products(s.conductance, seen.tm, 1.0);
  add_products(s.conductance, seen.te, 1.0);
  add_products(s.susceptance, unseen.tm, 1.0);
  add_products(s.susceptance, unseen.te, -1.0);
  return s;
}

// The factors c of each mode, the 1/4pi, and sqrt(Z) on both sides for waves.
Eigen::MatrixXcd admittance(const std::vector<Mode>& modes, double radius, double k, Sums s) {
  s.conductance.triangularView<Eigen::StrictlyUpper>() = s.conductance.transpose();
  s.susceptance.triangularView<Eigen::StrictlyUpper>() = s.susceptance.transpose();
  const Eigen::VectorXcd z = wave_impedances(modes, axial_wavenumbers(modes, k), k);
  Eigen::VectorXcd scale(z.size());
  for (Eigen::Index m = 0; m < z.size(); ++m) {
    const Mode& mode = modes[static_cast<std::size_t>(m)];
    const double x = mode.cutoff * radius;
    const double c = std::numbers::pi * mode.j_coef * mode.cutoff * radius * cylinder::j0(x);
    scale[m] = std::sqrt(z[m]) * c / std::sqrt(4.0 * std::numbers::pi);
  }
  Eigen::MatrixXcd y(z.size(), z.size());
  y.real() = s.conductance;
  y.imag() = s.susceptance;
  return scale.asDiagonal() * y * scale.asDiagonal();
}

// An empty tail (its start past the integral's end) covers nothing: each frequency's own
// integral is then shorter than the near part a tail would leave it.
bool covers(const FlangedTail* tail, double ka) {
  return tail != nullptr && !tail->tm.empty() && ka <= tail->ka_max;
}

}  // namespace

// The far nodes' weights w ka (1 - t)^-1/2 and w y^2 / ka (1 - t)^1/2, t = (ka/y)^2 = tau^2 rho
// with tau = ka / start and rho = (start / y)^2 <= 1, expand into sum_j of tau^2j times the
// moments sum_q w rho^j T T^T (TM) and sum_q w y^2 rho^j U U^T (TE).
FlangedTail flanged_tail(const std::vector<Mode>& modes, double radius, double k_max) {
  FlangedTail tail;
  tail.ka_max = k_max * radius;
  tail.start = 3.0 * tail.ka_max;
  tail.end = integral_end(modes, radius, k_max * radius);
  // Once k_max a passes tail_reach, 3 k_max a can lie beyond the end (2 k_max a + tail_reach where
  // the modes' spectra end sooner): the near part alone then reaches past it, and a tail over a
  // reversed span would get no panels, or one of negative width.
  if (tail.start >= tail.end) return tail;
  Nodes far;
  panels(tail.start, tail.end, panel_count(tail.end - tail.start), [&](double y, double w) {
    far.y.push_back(y);
    far.tm.push_back(w);
    far.te.push_back(w * y * y);
  });
  Spectra s = spectra(modes, radius, far);
  const Eigen::Map<const Eigen::RowVectorXd> y(far.y.data(),
                                               static_cast<Eigen::Index>(far.y.size()));
  const Eigen::RowVectorXd root_rho = tail.start * y.cwiseInverse();
  const Eigen::Index n = s.tm.rows();
  for (int j = 0; j < tail_terms; ++j) {
    tail.tm.push_back(Eigen::MatrixXd::Zero(n, n));
    tail.te.push_back(Eigen::MatrixXd::Zero(n, n));
    add_products(tail.tm.back(), s.tm, 1.0);
    add_products(tail.te.back(), s.te, 1.0);
    s.tm *= root_rho.asDiagonal();
    s.te *= root_rho.asDiagonal();
  }
  return tail;
}

Eigen::MatrixXcd flanged_admittance(const std::vector<Mode>& modes, double radius, double k,
                                    const FlangedTail* tail) {
  const double ka = k * radius;
  if (!covers(tail, ka))
    return admittance(modes, radius, k,
                      near_sums(modes, radius, ka, integral_end(modes, radius, ka)));
  Sums s = near_sums(modes, radius, ka, tail->start);
  static const Binomial series = binomial();
  const double tau2 = std::pow(ka / tail->start, 2);
  double power = 1.0;  // tau^2j
  for (std::size_t j = 0; j < tail->tm.size(); ++j, power *= tau2) {
    s.susceptance += (ka * series.tm[j] * power) * tail->tm[j];
    s.susceptance -= (series.te[j] * power / ka) * tail->te[j];
  }
  return admittance(modes, radius, k, std::move(s));
}

namespace detail {

Eigen::MatrixXcd flanged_admittance_direct(const std::vector<Mode>& modes, double radius, double k,
                                           const FlangedTail& tail) {
  const double ka = k * radius;
  if (!covers(&tail, ka)) return flanged_admittance(modes, radius, k);
  Sums s = near_sums(modes, radius, ka, tail.start);
  Nodes far;
  add_far_nodes(far, ka, tail.start, tail.end);
  const Spectra unseen = spectra(modes, radius, far);
  add_products(s.susceptance, unseen.tm, 1.0);
  add_products(s.susceptance, unseen.te, -1.0);
  return admittance(modes, radius, k, std::move(s));
}

}  // namespace detail

}  // namespace modes
