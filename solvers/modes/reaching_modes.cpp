/*
 * Computes what the bore's modes beyond its count add to the equations of the faces at its two
 * ends, either directly or through a precomputed series. The direct bore_coupling evaluates each
 * mode's line at one k and sums them between the faces' projections. For many k, reaching_moments
 * expands those line functions in k^2 once and folds them with the projections into real matrices,
 * which the second bore_coupling then only weights and adds. That second route needs moments that
 * hold a series, and the two routes share no state beyond the moments passed in.
 */
#include "solvers/modes/reaching_modes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "solvers/modes/dense.h"

namespace modes::detail {

namespace {

// The first of `modes` (in the order of their cutoffs) whose way there and back along the bore,
// which each face's own term takes, falls by less than reaching_nepers at k.
Eigen::Index own_reach(const std::vector<Mode>& modes, double length, double k) {
  Eigen::Index n = 0;
  for (const Mode& m : modes) {
    const double gamma = std::sqrt(std::max(0.0, m.cutoff * m.cutoff - k * k));
    // Stopping at the first mode that fails is right only for a list in ascending cutoff. A mode
    // at or below its cutoff wavenumber gets gamma = 0 and is counted.
    if (2.0 * gamma * length > reaching_nepers) break;
    ++n;
  }
  return n;
}

}  // namespace

BoreCoupling bore_coupling(const std::vector<Mode>& before_modes, const Eigen::MatrixXd& x,
                           const Eigen::VectorXcd& s_before, const std::vector<Mode>& after_modes,
                           const Eigen::MatrixXd& q, Eigen::Index offset, double length, double k) {
  // Of after_modes only the count matters; cutoffs and families come from before_modes.
  const auto reaching = static_cast<Eigen::Index>(
      std::min({before_modes.size(), after_modes.size(), static_cast<std::size_t>(q.rows())}));
  const std::vector<Mode> modes(before_modes.begin(), before_modes.begin() + reaching);
  const Eigen::VectorXcd kz = axial_wavenumbers(modes, k);
  const Eigen::VectorXcd y = wave_impedances(modes, kz, k).cwiseInverse();
  // With e = exp(-j kz L): coth - 1 = 2 e^2 / (1 - e^2), csch = 2 e / (1 - e^2).
  Eigen::VectorXcd own(reaching), other(reaching);
  for (Eigen::Index m = 0; m < reaching; ++m) {
    const std::complex<double> e = std::exp(std::complex<double>(0.0, -length) * kz[m]);
    const std::complex<double> line = 2.0 * y[m] / (1.0 - e * e);
    // Forming coth - 1 from e keeps its digits: at gamma L = 20, e^2 is about 4e-18 and coth
    // itself would round to 1.
    own[m] = line * e * e;
    other[m] = line * e;
  }
  const auto xr = x.leftCols(reaching);
  const auto qr = q.topRows(reaching);
  // The own terms fall as e^2 but the cross terms as e, so the own blocks may stop at fewer modes
  // while the cross block keeps them all.
  const Eigen::Index near = own_reach(modes, length, k);
  const auto xn = x.leftCols(near);
  const auto qn = q.topRows(near);
  const auto own_near = own.head(near);
  BoreCoupling c;
  c.offset = offset;
  c.before = real_product(xn, own_near.asDiagonal() * xn.transpose().cast<std::complex<double>>()) *
             s_before.asDiagonal();
  c.after = real_product(qn.transpose(), own_near.asDiagonal() * qn.cast<std::complex<double>>());
  c.before_by_after = -real_product(xr, other.asDiagonal() * qr.cast<std::complex<double>>());
  // A plain transpose, not an adjoint, since the entries are complex but the coupling is
  // symmetric; the second minus undoes the one in before_by_after.
  c.after_from_before = -c.before_by_after.transpose() * s_before.asDiagonal();
  return c;
}

namespace {

// A mode's four functions of t = k^2, their factors -j / k (TE) or j k (TM) taken out.
struct LineTerms {
  double own, other;
};

LineTerms line_terms(const Mode& mode, double t, double length) {
  // Needs t below cutoff^2, which the reaching_least_ratio test in reaching_moments ensures.
  const double gamma = std::sqrt(mode.cutoff * mode.cutoff - t);
  const double e = std::exp(-gamma * length);
  const double line = 2.0 / (1.0 - e * e);
  const double scale = mode.family == Family::te ? gamma : 1.0 / gamma;
  return {scale * line * e * e, scale * line * e};
}

}  // namespace

int reaching_terms(double least_cutoff, double k_max) {
  // The cutoff's place on the axis where k^2 from 0 to k_max^2 becomes -1 to 1; it must exceed 1.
  // A cutoff of 1.2 k_max gives x = 1.88, rho = 3.47 and 17 terms; 2 k_max gives x = 7, rho = 13.9
  // and 8 terms.
  const double x = 2.0 * (least_cutoff * least_cutoff) / (k_max * k_max) - 1.0;
  const double rho = x + std::sqrt(x * x - 1.0);
  return std::clamp(static_cast<int>(std::ceil(std::log(1e-9) / -std::log(rho))), 4, 24);
}

ReachingMoments reaching_moments(const std::vector<Mode>& before_modes, const Eigen::MatrixXd& x,
                                 const std::vector<Mode>& after_modes, const Eigen::MatrixXd& q,
                                 Eigen::Index offset, double length, double k_max) {
  ReachingMoments m;
  const auto reaching =
      static_cast<Eigen::Index>(std::min(before_modes.size(), after_modes.size()));
  // Written as a negation so that a NaN k_max also returns without series.
  if (reaching == 0 || !(k_max > 0.0)) return m;
  double least = before_modes.front().cutoff;
  for (Eigen::Index i = 0; i < reaching; ++i)
    least = std::min(least, before_modes[static_cast<std::size_t>(i)].cutoff);
  if (least < reaching_least_ratio * k_max) return m;
  const int terms = reaching_terms(least, k_max);
  const double t_max = k_max * k_max;
  // The series' coefficients, mode by mode, from the functions at Chebyshev's nodes.
  Eigen::MatrixXd own = Eigen::MatrixXd::Zero(reaching, terms), other = own;
  for (int j = 0; j < terms; ++j) {
    const double angle = std::numbers::pi * (j + 0.5) / terms;
    const double t = 0.5 * t_max * (1.0 + std::cos(angle));
    for (Eigen::Index i = 0; i < reaching; ++i) {
      const LineTerms f = line_terms(before_modes[static_cast<std::size_t>(i)], t, length);
      for (int p = 0; p < terms; ++p) {
        // cos(p angle) is the p-th Chebyshev polynomial at this node, and the halved weight at p =
        // 0 lets the series be summed later without a special first term.
        const double weight = (p == 0 ? 1.0 : 2.0) / terms * std::cos(p * angle);
        own(i, p) += weight * f.own;
        other(i, p) += weight * f.other;
      }
    }
  }
  m.k_max = k_max;
  m.offset = offset;
  const auto xr = x.leftCols(reaching);
  const auto qr = q.topRows(reaching);
  // gamma is smallest at k_max, so the count taken there covers every lower k. It may exceed
  // `reaching`, which the loop below bounds.
  const Eigen::Index near = own_reach(before_modes, length, k_max);
  std::array<Eigen::Index, 2> own_in{};  // each family's modes among the first `near`
  // The families are kept apart because their factors depend on k differently; with these left
  // out, the stored matrices are real and independent of k.
  for (const Family family : {Family::te, Family::tm}) {
    std::vector<Eigen::Index> in;
    for (Eigen::Index i = 0; i < reaching; ++i)
      if (before_modes[static_cast<std::size_t>(i)].family == family) {
        in.push_back(i);
        // Indices are gathered in ascending order, so a family's near modes are the leading
        // columns of xf and rows of qf, as leftCols and topRows below assume.
        if (i < near) ++own_in[static_cast<std::size_t>(family == Family::tm)];
      }
    Eigen::MatrixXd xf(xr.rows(), static_cast<Eigen::Index>(in.size()));
    Eigen::MatrixXd qf(static_cast<Eigen::Index>(in.size()), qr.cols());
    for (std::size_t c = 0; c < in.size(); ++c) {
      xf.col(static_cast<Eigen::Index>(c)) = xr.col(in[c]);
      qf.row(static_cast<Eigen::Index>(c)) = qr.row(in[c]);
    }
    auto& before = family == Family::te ? m.before_te : m.before_tm;
    auto& across = family == Family::te ? m.across_te : m.across_tm;
    auto& after = family == Family::te ? m.after_te : m.after_tm;
    // Even a family without modes pushes one matrix per order, so the six lists have equal length,
    // which the summation relies on.
    for (int p = 0; p < terms; ++p) {
      Eigen::VectorXd w_own(static_cast<Eigen::Index>(in.size())), w_other(w_own.size());
      for (std::size_t c = 0; c < in.size(); ++c) {
        w_own[static_cast<Eigen::Index>(c)] = own(in[c], p);
        w_other[static_cast<Eigen::Index>(c)] = other(in[c], p);
      }
      const auto xo = xf.leftCols(own_in[static_cast<std::size_t>(family == Family::tm)]);
      const auto qo = qf.topRows(xo.cols());
      const auto wo = w_own.head(xo.cols());
      before.push_back(detail::product_of_reals(xo * wo.asDiagonal(), xo.transpose()));
      across.push_back(detail::product_of_reals(xf * w_other.asDiagonal(), qf));
      after.push_back(detail::product_of_reals(qo.transpose() * wo.asDiagonal(), qo));
    }
  }
  return m;
}

BoreCoupling bore_coupling(const ReachingMoments& m, const Eigen::VectorXcd& s_before, double k) {
  // k = k_max / 2 gives s = -0.5, and the recurrence then yields 1, -0.5, -0.5, 1. Beyond k_max, s
  // leaves [-1, 1] and the polynomials grow quickly.
  const double s = 2.0 * (k * k) / (m.k_max * m.k_max) - 1.0;
  // Chebyshev's polynomials at s, then each block's TE and TM series summed into one complex
  // matrix, -j / k times the TE one and j k times the TM one.
  std::vector<double> t(m.before_te.size());
  for (std::size_t p = 0; p < t.size(); ++p)
    t[p] = p == 0 ? 1.0 : p == 1 ? s : 2.0 * s * t[p - 1] - t[p - 2];
  const auto summed = [&](const std::vector<Eigen::MatrixXd>& te,
                          const std::vector<Eigen::MatrixXd>& tm) {
    // Reads the first term unconditionally, so the moments must not be empty.
    Eigen::MatrixXd sum_te = t[0] * te[0], sum_tm = t[0] * tm[0];
    for (std::size_t p = 1; p < t.size(); ++p) {
      sum_te.noalias() += t[p] * te[p];
      sum_tm.noalias() += t[p] * tm[p];
    }
    Eigen::MatrixXcd sum(sum_te.rows(), sum_te.cols());
    sum.real().setZero();
    // Purely imaginary because each mode in the series is below cutoff up to k_max; k must not be
    // zero here.
    sum.imag() = k * sum_tm - sum_te / k;
    return sum;
  };
  BoreCoupling c;
  c.offset = m.offset;
  c.before = summed(m.before_te, m.before_tm) * s_before.asDiagonal();
  c.before_by_after = -summed(m.across_te, m.across_tm);
  c.after_from_before = -c.before_by_after.transpose() * s_before.asDiagonal();
  c.after = summed(m.after_te, m.after_tm);
  return c;
}

}  // namespace modes::detail
