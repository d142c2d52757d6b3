// The kt integral of the half space's reaction, on Gauss-Legendre panels.
// The branch point y = ka is removed by y = ka sin(u) below it and y = ka cosh(v) above, up to
// 2 ka; beyond, y itself runs to the end.
#include "solvers/modes/half_space.h"

#include <cmath>
#include <numbers>

#include <boost/math/quadrature/gauss.hpp>

namespace modes::detail {

namespace {

using rule = boost::math::quadrature::gauss<double, 10>;

// Panels of the integral this wide in y: the spectra's products swing with period pi, which
// 10-point Gauss-Legendre follows to 1e-6 of the result over 4.
constexpr double panel_width = 4.0;

// Nodes with the weights of the two kernels y dy ka/s (TM) and y dy s/ka (TE): real below the
// branch point, imaginary above it (their j left out).
struct Nodes {
  std::vector<double> y, tm, te;
};

// Gauss-Legendre on `count` equal panels of [from, to], the node and its weight to `add`.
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
// dv; then y itself to y_max.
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

// Every function's spectra at the nodes, each column scaled by the square root of its weight.
struct Spectra {
  Eigen::MatrixXd tm, te;  // rows: functions; columns: nodes
};

Spectra spectra(Eigen::Index count, const SpectrumFill& fill, const Nodes& n) {
  const auto cols = static_cast<Eigen::Index>(n.y.size());
  Spectra s{Eigen::MatrixXd(count, cols), Eigen::MatrixXd(count, cols)};
  for (Eigen::Index q = 0; q < cols; ++q) {
    const auto at = static_cast<std::size_t>(q);
    fill(n.y[at], s.tm.col(q), s.te.col(q));
    s.tm.col(q) *= std::sqrt(n.tm[at]);
    s.te.col(q) *= std::sqrt(n.te[at]);
  }
  return s;
}

void add_products(Eigen::MatrixXd& lower, const Eigen::MatrixXd& spectra, double sign) {
  lower.selfadjointView<Eigen::Lower>().rankUpdate(spectra, sign);
}

// Lower triangles of the integral up to `split` (>= 2 ka), node by node.
ReactionSums near_sums(Eigen::Index count, const SpectrumFill& fill, double ka, double split) {
  const Spectra seen = spectra(count, fill, visible_nodes(ka));
  const Spectra unseen = spectra(count, fill, invisible_nodes(ka, split));
  ReactionSums s{Eigen::MatrixXd::Zero(count, count), Eigen::MatrixXd::Zero(count, count)};
  add_products(s.conductance, seen.tm, 1.0);
  add_products(s.conductance, seen.te, 1.0);
  add_products(s.susceptance, unseen.tm, 1.0);
  add_products(s.susceptance, unseen.te, -1.0);
  return s;
}

ReactionSums symmetric(ReactionSums s) {
  s.conductance.triangularView<Eigen::StrictlyUpper>() = s.conductance.transpose();
  s.susceptance.triangularView<Eigen::StrictlyUpper>() = s.susceptance.transpose();
  return s;
}

// An empty tail (its start past the integral's end) covers nothing: each ka's own integral is
// then shorter than the near part a tail would leave it.
bool covers(const SpectralTail* tail, double ka) {
  return tail != nullptr && !tail->tm.empty() && ka <= tail->ka_max;
}

}  // namespace

const BinomialSeries& binomial_series() {
  static const BinomialSeries series = [] {
    BinomialSeries b{};
    b.root[0] = b.inverse_root[0] = 1.0;
    for (int j = 1; j < series_terms; ++j) {
      const auto i = static_cast<std::size_t>(j);
      b.inverse_root[i] = b.inverse_root[i - 1] * (2.0 * j - 1.0) / (2.0 * j);
      b.root[i] = b.root[i - 1] * (2.0 * j - 3.0) / (2.0 * j);
    }
    return b;
  }();
  return series;
}

// The far nodes' weights w ka (1 - t)^-1/2 and w y^2 / ka (1 - t)^1/2, t = (ka/y)^2 = tau^2 rho
// with tau = ka / start and rho = (start / y)^2 <= 1, expand into sum_j of tau^2j times the
// moments sum_q w rho^j t t^T (TM) and sum_q w y^2 rho^j u u^T (TE).
SpectralTail spectral_tail(Eigen::Index count, const SpectrumFill& fill, double ka_max,
                           double end) {
  SpectralTail tail;
  tail.ka_max = ka_max;
  tail.start = 3.0 * ka_max;
  tail.end = end;
  // A tail over a reversed span would get no panels, or one of negative width.
  if (tail.start >= tail.end) return tail;
  Nodes far;
  panels(tail.start, tail.end, panel_count(tail.end - tail.start), [&](double y, double w) {
    far.y.push_back(y);
    far.tm.push_back(w);
    far.te.push_back(w * y * y);
  });
  Spectra s = spectra(count, fill, far);
  const Eigen::Map<const Eigen::RowVectorXd> y(far.y.data(),
                                               static_cast<Eigen::Index>(far.y.size()));
  const Eigen::RowVectorXd root_rho = tail.start * y.cwiseInverse();
  for (int j = 0; j < series_terms; ++j) {
    tail.tm.push_back(Eigen::MatrixXd::Zero(count, count));
    tail.te.push_back(Eigen::MatrixXd::Zero(count, count));
    add_products(tail.tm.back(), s.tm, 1.0);
    add_products(tail.te.back(), s.te, 1.0);
    s.tm *= root_rho.asDiagonal();
    s.te *= root_rho.asDiagonal();
  }
  return tail;
}

ReactionSums reaction_sums(Eigen::Index count, const SpectrumFill& fill, double ka, double end,
                           const SpectralTail* tail) {
  if (!covers(tail, ka)) return symmetric(near_sums(count, fill, ka, end));
  ReactionSums s = near_sums(count, fill, ka, tail->start);
  const BinomialSeries& series = binomial_series();
  const double tau2 = std::pow(ka / tail->start, 2);
  double power = 1.0;  // tau^2j
  for (std::size_t j = 0; j < tail->tm.size(); ++j, power *= tau2) {
    s.susceptance += (ka * series.inverse_root[j] * power) * tail->tm[j];
    s.susceptance -= (series.root[j] * power / ka) * tail->te[j];
  }
  return symmetric(std::move(s));
}

ReactionSums reaction_sums_direct(Eigen::Index count, const SpectrumFill& fill, double ka,
                                  double end, const SpectralTail& tail) {
  if (!covers(&tail, ka)) return reaction_sums(count, fill, ka, end, nullptr);
  ReactionSums s = near_sums(count, fill, ka, tail.start);
  Nodes far;
  add_far_nodes(far, ka, tail.start, tail.end);
  const Spectra unseen = spectra(count, fill, far);
  add_products(s.susceptance, unseen.tm, 1.0);
  add_products(s.susceptance, unseen.te, -1.0);
  return symmetric(std::move(s));
}

}  // namespace modes::detail
