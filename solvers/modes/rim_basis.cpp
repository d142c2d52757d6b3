// The flanged aperture solved in a basis that meets the rim's edge condition.
//
// Where the last bore meets the flange the air wraps 270 degrees around the rim, and there the
// aperture's radial E and the magnetic field across the rim grow as d^-1/3 (Meixner, IEEE
// Trans. AP 20(4), 1972). A finite set of the bore's modes cannot follow that, and the patterns
// the aperture's H radiates converge slowly in the count. The aperture field is instead
//   E = sum c_i f_i,  the bore's TE modes, then
//   TE edge functions  z x grad psi_n, psi_n = s (1 - s^2)^(5/3) P_n^(1,5/3)(1 - 2 s^2),
//   TM edge functions  grad phi_n,    phi_n = s (1 - s^2)^(2/3) P_n^(1,2/3)(1 - 2 s^2),
// s = r / a: grad phi_n carries the d^-1/3 radial field and z x grad psi_n the d^-1/3 magnetic
// one, and with the TE modes they span the aperture's order-1 fields. Both potentials vanish on
// the rim, so phi_n projects on TM modes alone and psi_n on TE modes alone, each by Green's
// identity in closed form: <f_n, e_m> = pi x^2 A I_n(x), x = kc a (sonine.h). Their spectra are
// as simple: t = 2 pi y I_n(y) for phi_n, u = 2 pi y I_n(y) for psi_n, the other 0.
//
// Galerkin on the aperture: the guide's modes up to far past the bore's count carry the field
// back into the guide (those beyond the bore's count with no wave coming in), the half space's
// reaction carries it out:
//   (Y_half + Q^T Z^-1 Q) c = Q_b^T diag(2 / sqrt z) b,   a = diag(1 / sqrt z) Q c - b,
// Q the projections of the basis on the guide's modes. With the bore's modes as the basis it is
// flanged_admittance's (I + Y)^-1 (I - Y).
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "solvers/modes/dense.h"
#include "solvers/modes/edge_functions.h"
#include "solvers/modes/half_space.h"
#include "solvers/modes/mode_spectra.h"
#include "solvers/modes/radiation.h"
#include "solvers/modes/rim_system.h"
#include "solvers/modes/sonine.h"

namespace modes {

namespace {

constexpr double pi = std::numbers::pi;
using detail::te_edge_functions;
using detail::tm_edge_extra;
// The guide's modes reach this many times k_max a (or four times the bore's fastest): the
// aperture's H converges in them as reach^-2/3, and at 100 a -10 dB beamwidth lies about 0.05
// degree from its limit in the reach (grid002 at 10 GHz: 85.97, 85.93, 85.92 and 85.90 degrees
// at 50, 100, 200 and 400), the directivity within 0.003 dB.
constexpr double reach_per_ka = 100.0;
constexpr double reach_per_fastest = 4.0;
// The kt integral runs this far in y past the fastest spectrum; beyond it the edge functions'
// products fall as y^-7/3, whose leading term is added in closed form.
constexpr double integral_reach = 400.0;

using complex = std::complex<double>;

double fastest_x(const std::vector<Mode>& modes, double radius) {
  double fastest = 0.0;
  for (const Mode& m : modes) fastest = std::max(fastest, m.cutoff * radius);
  return fastest;
}

Eigen::Index edge_count(const RimBasis& b) { return b.te_edge + b.tm_edge; }
// The place among the guide's modes of the basis's i-th TE mode.
Eigen::Index te_in_guide(const RimBasis& b, Eigen::Index i) {
  return b.bore_in_guide[static_cast<std::size_t>(b.te_modes[static_cast<std::size_t>(i)])];
}
Eigen::Index basis_size(const RimBasis& b) {
  return static_cast<Eigen::Index>(b.te_modes.size()) + edge_count(b);
}

// Each basis function's spectra at y: the TE modes' in their own units, the edge functions'
// scaled to unit norm.
detail::SpectrumFill fill(const RimBasis& b) {
  return [&b](double y, Eigen::Ref<Eigen::VectorXd> t, Eigen::Ref<Eigen::VectorXd> u) {
    const auto te = static_cast<Eigen::Index>(b.te_modes.size());
    detail::mode_spectra(b.te_mode_list, b.radius, y, t.head(te), u.head(te));
    for (Eigen::Index i = 0; i < te; ++i) {
      const double unit = b.te_units[i];
      t[i] *= unit;
      u[i] *= unit;
    }
    Eigen::VectorXd te_sonine(b.te_edge), tm_sonine(b.tm_edge);
    detail::edge_sonine_integrals(y, tm_sonine, te_sonine);
    t.segment(te, b.te_edge).setZero();
    u.segment(te, b.te_edge) = 2.0 * pi * y * te_sonine.cwiseProduct(b.edge_scale.head(b.te_edge));
    t.segment(te + b.te_edge, b.tm_edge) =
        2.0 * pi * y * tm_sonine.cwiseProduct(b.edge_scale.tail(b.tm_edge));
    u.segment(te + b.te_edge, b.tm_edge).setZero();
  };
}

// The edge functions' spectra beyond `end`: J_nu(y) ~ sqrt(2 / pi y) cos(y - nu pi/2 - pi/4), so
// t_m t_n (and u_m u_n) average to F_m F_n (-1)^(m-n) y^-(2 alpha + 1) / pi, F_n = 2 pi
// Gamma(n + alpha + 1) / n! 2^alpha times the scale; the TM kernel ka dy and the TE kernel
// y^2 / ka dy integrate them from `end` in closed form.
void add_far_edge(const RimBasis& b, double ka, detail::ReactionSums& s) {
  const auto te = static_cast<Eigen::Index>(b.te_modes.size());
  const auto add = [&](double alpha, Eigen::Index first, int count, double kernel, double power) {
    Eigen::VectorXd f(count);
    double factor = 2.0 * pi * std::tgamma(alpha + 1.0) * std::pow(2.0, alpha);
    for (int n = 0; n < count; ++n) {
      if (n > 0) factor *= (n + alpha) / n;
      f[n] = (n % 2 == 0 ? 1.0 : -1.0) * factor * b.edge_scale[first - te + n];
    }
    s.susceptance.block(first, first, count, count) +=
        (kernel * std::pow(b.end, -power) / (power * pi)) * f * f.transpose();
  };
  add(detail::tm_edge_alpha, te + b.te_edge, b.tm_edge, ka, 2.0 * detail::tm_edge_alpha);
  add(detail::te_edge_alpha, te, b.te_edge, -1.0 / ka, 2.0 * detail::te_edge_alpha - 2.0);
}

// Beyond x = 3 k_max a a guide mode's admittance expands in t = (k a / x)^2 <= 1/9:
//   TE: kz / k = -j (x / ka) (1 - t)^1/2,   TM: k / kz = j (ka / x) (1 - t)^-1/2,
// so with rho = (3 k_max a / x)^2 and tau = ka / (3 k_max a), t = tau^2 rho, their sums over the
// modes are sum_p tau^2p times the moments sum x rho^p q q^T (TE) and sum rho^p / x q q^T (TM).
void far_guide_moments(RimBasis& b) {
  const double split = 3.0 * b.ka_max;
  Eigen::Index near = 0;
  while (near < static_cast<Eigen::Index>(b.guide.size()) &&
         b.guide[static_cast<std::size_t>(near)].cutoff * b.radius < split)
    ++near;
  for (const Eigen::Index g : b.bore_in_guide) near = std::max(near, g + 1);
  b.near_guide = near;
  b.far_te.assign(detail::series_terms, Eigen::MatrixXd::Zero(b.te_edge, b.te_edge));
  b.far_tm.assign(detail::series_terms, Eigen::MatrixXd::Zero(b.tm_edge, b.tm_edge));
  for (auto m = near; m < static_cast<Eigen::Index>(b.guide.size()); ++m) {
    const Mode& g = b.guide[static_cast<std::size_t>(m)];
    const double x = g.cutoff * b.radius, rho = std::pow(split / x, 2);
    const bool te = g.family == Family::te;
    const Eigen::VectorXd q =
        b.edge_projection.row(m).segment(te ? 0 : b.te_edge, te ? b.te_edge : b.tm_edge);
    double weight = te ? x : 1.0 / x;
    for (int p = 0; p < detail::series_terms; ++p, weight *= rho)
      (te ? b.far_te : b.far_tm)[static_cast<std::size_t>(p)].noalias() +=
          weight * q * q.transpose();
  }
}

// The far guide modes' part of Q^T Z^-1 Q at ka (at most ka_max), added to the edge block.
void add_far_guide(const RimBasis& b, double ka, Eigen::Ref<Eigen::MatrixXcd> edge_block) {
  const detail::BinomialSeries& series = detail::binomial_series();
  const double tau2 = std::pow(ka / (3.0 * b.ka_max), 2);
  double power = 1.0;  // tau^2p
  for (std::size_t p = 0; p < b.far_te.size(); ++p, power *= tau2) {
    edge_block.topLeftCorner(b.te_edge, b.te_edge) +=
        complex(0.0, -series.root[p] * power / ka) * b.far_te[p];
    edge_block.bottomRightCorner(b.tm_edge, b.tm_edge) +=
        complex(0.0, series.inverse_root[p] * power * ka) * b.far_tm[p];
  }
}

}  // namespace

double rim_memory_bytes(int bore_modes, double ka_max, int threads) {
  // A bore's modes below a cutoff split about evenly between the families, spaced pi in kc a.
  const double n = std::max(1, bore_modes), fastest = 0.5 * pi * n + 2.0;
  const double guide = 2.0 * std::max(reach_per_fastest * fastest, reach_per_ka * ka_max) / pi;
  const double edges = 0.5 * n + tm_edge_extra + te_edge_functions, size = 0.5 * n + edges;
  // Q, the half space's tail, the far guide modes' moments.
  const double kept =
      8.0 * guide * edges + 2.0 * 16.0 * 8.0 * size * size + 16.0 * 8.0 * edges * edges;
  const double solving = 16.0 * (guide * edges + 2.0 * guide + size * size + 2.0 * size * n);
  return kept + std::max(1, threads) * solving;
}

RimBasis rim_basis(const std::vector<Mode>& bore, double radius, double k_max, bool shared) {
  RimBasis b;
  b.radius = radius;
  b.ka_max = k_max * radius;
  const double fastest = fastest_x(bore, radius);
  b.guide = guide_modes(Guide{0.0, radius},
                        std::max(reach_per_fastest * fastest, reach_per_ka * b.ka_max) / radius);
  int tm_in_bore = 0;
  for (std::size_t i = 0; i < bore.size(); ++i) {
    const Mode& m = bore[i];
    b.bore_in_guide.push_back(detail::place_of(b.guide, m));
    if (m.family == Family::te) {
      b.te_modes.push_back(static_cast<Eigen::Index>(i));
      b.te_mode_list.push_back(m);
    } else {
      ++tm_in_bore;
    }
  }
  b.te_units.resize(static_cast<Eigen::Index>(b.te_mode_list.size()));
  for (std::size_t i = 0; i < b.te_mode_list.size(); ++i)
    b.te_units[static_cast<Eigen::Index>(i)] =
        detail::mode_spectrum_unit(b.te_mode_list[i], radius);
  b.te_edge = te_edge_functions;
  b.tm_edge = tm_in_bore + tm_edge_extra;

  // Projections of the edge functions on the guide's modes, then each scaled to unit norm.
  b.edge_projection = detail::edge_projections(b.guide, radius, b.te_edge, b.tm_edge);
  b.edge_scale = b.edge_projection.colwise().norm().cwiseInverse().transpose();
  b.edge_projection *= b.edge_scale.asDiagonal();

  far_guide_moments(b);

  b.end = std::max({fastest, 2.0 * b.ka_max,
                    2.0 * static_cast<double>(std::max(b.te_edge, b.tm_edge)) + 4.0}) +
          integral_reach;
  if (shared) b.tail = detail::spectral_tail(basis_size(b), fill(b), b.ka_max, b.end);
  return b;
}

namespace detail {

RimSystem rim_system(const RimBasis& b, double k) {
  const double ka = k * b.radius;
  const auto te = static_cast<Eigen::Index>(b.te_modes.size());
  const Eigen::Index size = basis_size(b), edges = edge_count(b);
  const auto bore_count = static_cast<Eigen::Index>(b.bore_in_guide.size());

  detail::ReactionSums s = detail::reaction_sums(size, fill(b), ka, b.end, &b.tail);
  add_far_edge(b, ka, s);
  Eigen::MatrixXcd a(size, size);
  a.real() = s.conductance / (4.0 * pi);
  a.imag() = s.susceptance / (4.0 * pi);

  // The guide's side, Q^T Z^-1 Q: the TE modes' columns are unit vectors of the guide's modes.
  // Above k_max the far modes' series would not hold: every mode then enters one by one.
  const bool moments = ka <= b.ka_max;
  const Eigen::Index near = moments ? b.near_guide : static_cast<Eigen::Index>(b.guide.size());
  const std::vector<Mode> near_modes(b.guide.begin(), b.guide.begin() + near);
  const Eigen::VectorXcd y_guide =
      wave_impedances(near_modes, axial_wavenumbers(near_modes, k), k).cwiseInverse();
  const auto q = b.edge_projection.topRows(near);
  const Eigen::MatrixXcd qy = y_guide.asDiagonal() * q.cast<complex>();
  a.bottomRightCorner(edges, edges) += detail::real_product(q.transpose(), qy);
  if (moments) add_far_guide(b, ka, a.bottomRightCorner(edges, edges));
  for (Eigen::Index i = 0; i < te; ++i) {
    const Eigen::Index g = te_in_guide(b, i);
    a(i, i) += y_guide[g];
    a.row(i).tail(edges) += qy.row(g);
    a.col(i).tail(edges) += qy.row(g).transpose();
  }

  // Each bore mode's wave b drives the basis through Q_b^T 2 / sqrt z.
  Eigen::MatrixXcd q_bore = Eigen::MatrixXcd::Zero(bore_count, size);  // the bore's rows of Q
  Eigen::VectorXcd root_y_bore(bore_count);
  for (Eigen::Index i = 0; i < bore_count; ++i) {
    const Eigen::Index g = b.bore_in_guide[static_cast<std::size_t>(i)];
    q_bore.row(i).tail(edges) = q.row(g).cast<complex>();
    root_y_bore[i] = std::sqrt(y_guide[g]);
  }
  for (Eigen::Index j = 0; j < te; ++j) q_bore(b.te_modes[static_cast<std::size_t>(j)], j) = 1.0;
  RimSystem system;
  system.drive = q_bore.transpose() * (2.0 * root_y_bore).asDiagonal();
  system.a = std::move(a);
  system.bore_map = root_y_bore.asDiagonal() * q_bore;
  return system;
}

RimReaching rim_reaching(const RimBasis& b, Eigen::Index count, Eigen::Index reaching) {
  const Eigen::Index rows = std::max<Eigen::Index>(
      0, std::min(reaching, static_cast<Eigen::Index>(b.guide.size()) - count));
  RimReaching r;
  r.modes.assign(b.guide.begin() + count, b.guide.begin() + count + rows);
  r.q = b.edge_projection.middleRows(count, rows);
  r.offset = static_cast<Eigen::Index>(b.te_modes.size());
  return r;
}

ApertureWaves rim_waves_of(const RimBasis& b, const Eigen::VectorXcd& c, double k,
                           const Eigen::VectorXcd& leaving, const Eigen::VectorXcd& reaching) {
  const auto te = static_cast<Eigen::Index>(b.te_modes.size());
  // E on the guide's modes, V = Q c, then a = V / sqrt z - b.
  Eigen::VectorXcd v = b.edge_projection.cast<complex>() * c.tail(edge_count(b));
  for (Eigen::Index i = 0; i < te; ++i) v[te_in_guide(b, i)] += c[i];
  const Eigen::VectorXcd root_y =
      wave_impedances(b.guide, axial_wavenumbers(b.guide, k), k).cwiseInverse().cwiseSqrt();
  ApertureWaves w;
  w.radius = b.radius;
  w.k = k;
  w.modes = b.guide;
  w.leaving = Eigen::VectorXcd::Zero(v.size());
  for (std::size_t i = 0; i < b.bore_in_guide.size(); ++i)
    w.leaving[b.bore_in_guide[i]] = leaving[static_cast<Eigen::Index>(i)];
  w.leaving.segment(static_cast<Eigen::Index>(b.bore_in_guide.size()), reaching.size()) = reaching;
  w.returning = root_y.cwiseProduct(v) - w.leaving;
  return w;
}

}  // namespace detail

RimSolution solve_rim(const RimBasis& b, double k) {
  const detail::RimSystem system = detail::rim_system(b, k);
  RimSolution r;
  r.coefficients = detail::Lu(system.a).solve(system.drive);
  r.reflection = detail::product(system.bore_map, r.coefficients);
  r.reflection.diagonal().array() -= 1.0;
  return r;
}

ApertureWaves rim_waves(const RimBasis& b, const RimSolution& solution, double k,
                        const Eigen::VectorXcd& leaving) {
  return detail::rim_waves_of(b, solution.coefficients * leaving, k, leaving);
}

}  // namespace modes
