#include "solvers/modes/sonine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace modes::detail {

namespace {

// Orders past the run's top at which Miller's recurrence starts: J falls there by far more than
// double precision keeps below its value at the top.
int miller_margin(double top) { return 30 + static_cast<int>(std::ceil(std::sqrt(60.0 * top))); }

// 1 / k for Hankel's series.
constexpr std::array<double, 41> reciprocals = [] {
  std::array<double, 41> r{};
  for (std::size_t k = 1; k < r.size(); ++k) r[k] = 1.0 / static_cast<double>(k);
  return r;
}();

// P and Q of Hankel's series for 4 nu^2 = mu: the terms a_k / y^k, a_k = a_(k-1) (mu - (2k - 1)^2)
// / (8 k), go to Q, P, Q, P, ... with the signs +, -, -, +, four at a time until they fall below
// rounding.
struct HankelSeries {
  double p = 1.0, q = 0.0;
};
HankelSeries hankel_series(double mu, double y) {
  const double step = 0.125 / y;
  HankelSeries s;
  double term = 1.0;
  for (int k = 1; k + 3 < 40; k += 4) {
    const auto factor = [&](int j) {
      const double odd = 2.0 * j - 1.0;
      return (mu - odd * odd) * step * reciprocals[static_cast<std::size_t>(j)];
    };
    term *= factor(k);
    s.q += term;
    term *= factor(k + 1);
    s.p -= term;
    term *= factor(k + 2);
    s.q -= term;
    term *= factor(k + 3);
    s.p += term;
    if (std::abs(term) < 1e-17) break;
  }
  return s;
}

}  // namespace

// J_nu(y) = sqrt(2 / pi y) (P cos(chi) - Q sin(chi)), Y_nu(y) = sqrt(2 / pi y) (P sin(chi) +
// Q cos(chi)), chi = y - (nu / 2 + 1 / 4) pi (DLMF 10.17.3-4).
BesselPair hankel_asymptotic(double nu, double y) {
  const HankelSeries h = hankel_series(4.0 * nu * nu, y);
  const double chi = y - (0.5 * nu + 0.25) * std::numbers::pi;
  const double scale = std::sqrt(2.0 / (std::numbers::pi * y)), c = std::cos(chi),
               s = std::sin(chi);
  return {scale * (h.p * c - h.q * s), scale * (h.p * s + h.q * c)};
}

// Orders 0 and 1 share the phase: chi_1 = chi_0 - pi / 2.
std::array<BesselPair, 2> hankel_orders_0_1(double y) {
  const HankelSeries h0 = hankel_series(0.0, y), h1 = hankel_series(4.0, y);
  const double chi = y - 0.25 * std::numbers::pi;
  const double scale = std::sqrt(2.0 / (std::numbers::pi * y)), c = std::cos(chi),
               s = std::sin(chi);
  return {BesselPair{scale * (h0.p * c - h0.q * s), scale * (h0.p * s + h0.q * c)},
          BesselPair{scale * (h1.p * s + h1.q * c), scale * (h1.q * s - h1.p * c)}};
}

void bessel_run(double nu, double y, Eigen::Ref<Eigen::VectorXd> out) {
  const Eigen::Index count = out.size();
  if (count == 0) return;
  if (y == 0.0) {
    for (Eigen::Index k = 0; k < count; ++k) out[k] = nu + k == 0.0 ? 1.0 : 0.0;
    return;
  }
  const double top = nu + static_cast<double>(count - 1);
  // From hankel_from on, where every order lies below y, the run goes upward from two values of
  // Hankel's expansion.
  if (y >= hankel_from && top < y) {
    out[0] = hankel_asymptotic(nu, y).j;
    if (count > 1) out[1] = hankel_asymptotic(nu + 1.0, y).j;
    for (Eigen::Index k = 2; k < count; ++k)
      out[k] = 2.0 * (nu + static_cast<double>(k - 1)) / y * out[k - 1] - out[k - 2];
    return;
  }
  // Downward from well above both the top and y, rescaled as it grows; Neumann's series
  // (y/2)^nu = sum_k (nu + 2k) Gamma(nu + k) / k! J_(nu+2k)(y) (DLMF 10.23.15) fixes the scale,
  // its terms summed from the top down as the orders are passed.
  const auto start = static_cast<Eigen::Index>(std::ceil(std::max(top, y) - nu)) + 1 +
                     miller_margin(std::max(top, y));
  // Gamma(nu + j) / j! for the orders nu + 2j up to the start, by its recurrence in j.
  std::vector<double> neumann(static_cast<std::size_t>(start / 2 + 1));
  neumann[0] = std::tgamma(nu);
  for (std::size_t j = 1; j < neumann.size(); ++j)
    neumann[j] = neumann[j - 1] * (nu + static_cast<double>(j - 1)) / static_cast<double>(j);
  double above = 0.0, here = 1e-300, sum = 0.0;
  for (Eigen::Index k = start; k > 0; --k) {
    const double below = 2.0 * (nu + static_cast<double>(k)) / y * here - above;  // nu + k - 1
    above = here;
    here = below;
    const Eigen::Index order = k - 1;
    if (order < count) out[order] = here;
    if (order % 2 == 0)
      sum +=
          (nu + static_cast<double>(order)) * neumann[static_cast<std::size_t>(order / 2)] * here;
    if (std::abs(here) > 1e250) {
      above *= 1e-250;
      here *= 1e-250;
      sum *= 1e-250;
      if (order < count) out.segment(order, count - order) *= 1e-250;
    }
  }
  out *= std::pow(0.5 * y, nu) / sum;
}

namespace {

// I_n from the run J_(alpha+2+k)(y), k = first + 2n.
void from_run(double alpha, double y, const Eigen::VectorXd& run, Eigen::Index first,
              Eigen::Ref<Eigen::VectorXd> out) {
  // Gamma(n + alpha + 1) / n! 2^alpha, by its own recurrence in n.
  double factor = std::tgamma(alpha + 1.0) * std::pow(2.0, alpha);
  const double power = y == 0.0 ? 0.0 : std::pow(y, -alpha - 1.0);
  for (Eigen::Index n = 0; n < out.size(); ++n) {
    if (n > 0) factor *= (static_cast<double>(n) + alpha) / static_cast<double>(n);
    // Near y = 0 only n = 0 survives, as y (1/2)^(alpha + 2) / Gamma(alpha + 3) times the factor.
    out[n] =
        y < 1e-12
            ? (n == 0 ? factor * y * std::pow(0.5, alpha + 2.0) / std::tgamma(alpha + 3.0) : 0.0)
            : factor * power * run[first + 2 * n];
  }
}

}  // namespace

void sonine_integrals(double alpha, double y, Eigen::Ref<Eigen::VectorXd> out) {
  if (out.size() == 0) return;
  Eigen::VectorXd run(2 * out.size() - 1);
  bessel_run(alpha + 2.0, y, run);
  from_run(alpha, y, run, 0, out);
}

void edge_sonine_integrals(double y, Eigen::Ref<Eigen::VectorXd> tm,
                           Eigen::Ref<Eigen::VectorXd> te) {
  const Eigen::Index length = std::max(2 * tm.size() - 1, 2 * te.size());
  if (length <= 0) return;
  Eigen::VectorXd run(length);
  bessel_run(8.0 / 3.0, y, run);
  from_run(2.0 / 3.0, y, run, 0, tm);
  from_run(5.0 / 3.0, y, run, 1, te);
}

}  // namespace modes::detail
