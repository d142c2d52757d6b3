// The slot's edge functions and their projections by quadrature (edge_functions.h).
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include <boost/math/quadrature/gauss.hpp>

#include "solvers/modes/cylinder.h"
#include "solvers/modes/edge_functions.h"
#include "solvers/modes/sonine.h"

namespace modes::detail {

namespace {

// Gauss-Legendre on `panels` equal panels in u, the first in v = (u / u1)^(1/3), where the
// integrands u^(2/3) and u^(5/3) are smooth: the nodes and each function there times its weight.
struct AnnulusRule {
  std::vector<double> r;                                   // nodes
  std::vector<std::array<double, slot_edge_functions>> f;  // each function times weight
};

AnnulusRule annulus_rule(const Guide& g, int panels) {
  using rule = boost::math::quadrature::gauss<double, 20>;
  const double width = g.outer - g.inner, panel = 1.0 / panels;
  AnnulusRule q;
  for (int p = 0; p < panels; ++p)
    for (std::size_t i = 0; i < rule::abscissa().size(); ++i)
      for (const double side : {-1.0, 1.0}) {
        if (rule::abscissa()[i] == 0.0 && side > 0.0) continue;
        const double t = 0.5 * (1.0 + side * rule::abscissa()[i]);
        const double u = p == 0 ? panel * t * t * t : panel * (p + t);
        const double r = g.inner + width * u;
        const double w =
            0.5 * rule::weights()[i] * width * panel * (p == 0 ? 3.0 * t * t : 1.0) * r;
        q.r.push_back(r);
        auto& f = q.f.emplace_back();
        double te = std::pow(u, 5.0 / 3.0) * (1.0 - u) * (1.0 - u) * w;
        double tm = std::pow(u, 2.0 / 3.0) * (1.0 - u) * w;
        for (int n = 0; n < slot_edge_te_functions; ++n, te *= u) f[n] = te;
        for (int n = 0; n < slot_edge_tm_functions; ++n, tm *= u)
          f[slot_edge_te_functions + n] = tm;
      }
  return q;
}

}  // namespace

Eigen::MatrixXd annulus_edge_projections(const std::vector<Mode>& modes, const Guide& g) {
  // Each mode on the rule of the fewest panels that gives it one for every 12 radians of its
  // phase across the annulus, and two more; the rules made as the modes ask for them.
  std::vector<std::optional<AnnulusRule>> rules;
  Eigen::MatrixXd p =
      Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(modes.size()), slot_edge_functions);
  for (std::size_t m = 0; m < modes.size(); ++m) {
    const Mode& mode = modes[m];
    const auto panels =
        static_cast<std::size_t>(std::ceil(2.0 + mode.cutoff * (g.outer - g.inner) / 12.0));
    if (rules.size() <= panels) rules.resize(panels + 1);
    if (!rules[panels]) rules[panels] = annulus_rule(g, static_cast<int>(panels));
    const AnnulusRule& q = *rules[panels];
    const bool te = mode.family == Family::te;
    const int first = te ? 0 : slot_edge_te_functions,
              count = te ? slot_edge_te_functions : slot_edge_tm_functions;
    std::array<double, slot_edge_functions> sum{};
    for (std::size_t i = 0; i < q.r.size(); ++i) {
      const double x = mode.cutoff * q.r[i];
      double z = 0.0;
      if (x >= hankel_from) {  // Z alone: one order of Hankel's expansion, not evaluate()'s two
        const BesselPair h = hankel_asymptotic(1.0, x);
        z = mode.j_coef * h.j + mode.y_coef * h.y;
      } else {
        z = cylinder::evaluate(mode.j_coef, mode.y_coef, x).z;
      }
      for (int n = first; n < first + count; ++n) sum[n] += q.f[i][n] * z;
    }
    const double factor = std::numbers::pi * mode.cutoff * mode.cutoff;
    for (int n = first; n < first + count; ++n)
      p(static_cast<Eigen::Index>(m), n) = factor * sum[n];
  }
  return p;
}

}  // namespace modes::detail
