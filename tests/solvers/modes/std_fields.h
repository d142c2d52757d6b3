// Mode fields rebuilt from the standard library's Bessel functions and integrated by
// composite Gauss-Legendre quadrature, for checks that must not share the library's
// own evaluation or closed forms.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include <Eigen/Dense>
#include <boost/math/quadrature/gauss.hpp>

#include "solvers/modes/modes.h"

namespace modes_test {

// 20-point Gauss-Legendre on `panels` equal panels of [from, to]: each node and its weight to
// `add`, the centre node once.
template <class Add>
void gauss_panels(double from, double to, int panels, Add add) {
  using rule = boost::math::quadrature::gauss<double, 20>;
  const double width = (to - from) / panels;
  for (int p = 0; p < panels; ++p) {
    const double middle = from + (p + 0.5) * width;
    for (std::size_t i = 0; i < rule::abscissa().size(); ++i)
      for (const double side : {-1.0, 1.0}) {
        if (rule::abscissa()[i] == 0.0 && side > 0.0) continue;
        add(middle + side * 0.5 * width * rule::abscissa()[i], 0.5 * width * rule::weights()[i]);
      }
  }
}

inline modes::RadialField std_field(const modes::Mode& m, double r) {
  const double x = m.cutoff * r;
  const double z = m.j_coef * std::cyl_bessel_j(1.0, x) +
                   (m.y_coef == 0.0 ? 0.0 : m.y_coef * std::cyl_neumann(1.0, x));
  const double dz =
      0.5 * m.j_coef * (std::cyl_bessel_j(0.0, x) - std::cyl_bessel_j(2.0, x)) +
      (m.y_coef == 0.0 ? 0.0
                       : 0.5 * m.y_coef * (std::cyl_neumann(0.0, x) - std::cyl_neumann(2.0, x)));
  const double over_r = z / r, slope = m.cutoff * dz;
  return m.family == modes::Family::te ? modes::RadialField{over_r, slope}
                                       : modes::RadialField{slope, over_r};
}

// Integrals over an annulus of e_m . e_n (the angular factors give pi) for two sets of
// modes at once: 20-point Gauss-Legendre on panels of under a radian of the fastest
// mode's phase, which integrates these smooth profiles to rounding.
inline Eigen::MatrixXd overlaps_by_quadrature(const modes::Guide& g,
                                              const std::vector<modes::Mode>& ms,
                                              const std::vector<modes::Mode>& ns) {
  double fastest = 0.0;
  for (const auto* set : {&ms, &ns})
    for (const modes::Mode& m : *set) fastest = std::max(fastest, m.cutoff);
  const int panels = 4 + static_cast<int>(fastest * (g.outer - g.inner));
  std::vector<double> nodes, weights;
  gauss_panels(g.inner, g.outer, panels, [&](double r, double w) {
    nodes.push_back(r);
    weights.push_back(w);
  });
  const auto sample = [&](const std::vector<modes::Mode>& set, bool radial) {
    Eigen::MatrixXd s(nodes.size(), set.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
      for (std::size_t j = 0; j < set.size(); ++j) {
        const modes::RadialField f = std_field(set[j], nodes[i]);
        s(i, j) = (radial ? f.e_r : f.e_phi) * std::sqrt(std::numbers::pi * weights[i] * nodes[i]);
      }
    return s;
  };
  return sample(ms, true).transpose() * sample(ns, true) +
         sample(ms, false).transpose() * sample(ns, false);
}

}  // namespace modes_test
