// Gauss-Legendre rules on [0, 1], plain and graded towards an end by a cubic change of
// variables, which turns a log singularity there into a smooth w^2 log(w).
#pragma once

#include <cstddef>
#include <vector>

#include <boost/math/quadrature/gauss.hpp>

namespace moment_method {

struct Rule {
  std::vector<double> x, w;
};

template <unsigned N>
Rule gauss_rule() {
  using rule = boost::math::quadrature::gauss<double, N>;
  Rule r;
  for (std::size_t i = 0; i < rule::abscissa().size(); ++i)
    for (const double side : {-1.0, 1.0}) {
      if (rule::abscissa()[i] == 0.0 && side > 0.0) continue;
      r.x.push_back(0.5 + 0.5 * side * rule::abscissa()[i]);
      r.w.push_back(0.5 * rule::weights()[i]);
    }
  return r;
}

// The rule graded towards x = 0: x = v^3, weight 3 v^2.
inline Rule graded(const Rule& plain) {
  Rule r;
  for (std::size_t i = 0; i < plain.x.size(); ++i) {
    const double v = plain.x[i];
    r.x.push_back(v * v * v);
    r.w.push_back(3.0 * v * v * plain.w[i]);
  }
  return r;
}

}  // namespace moment_method
