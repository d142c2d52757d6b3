/*
 * Builds the projection matrix a mode at a time, scaling one run of Sonine integrals per row, and
 * finds modes by family and index.
 */
#include "solvers/modes/edge_functions.h"

#include <algorithm>
#include <numbers>

#include "solvers/modes/sonine.h"

namespace modes::detail {

// A mode absent from the list gives all.size(), one past the last valid place.
Eigen::Index place_of(const std::vector<Mode>& all, const Mode& m) {
  const auto at = std::find_if(all.begin(), all.end(), [&](const Mode& g) {
    return g.family == m.family && g.index == m.index;
  });
  return at - all.begin();
}

Eigen::MatrixXd edge_projections(const std::vector<Mode>& modes, double disc, int te_edge,
                                 int tm_edge) {
  Eigen::MatrixXd p =
      Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(modes.size()), te_edge + tm_edge);
  Eigen::VectorXd sonine;
  for (std::size_t m = 0; m < modes.size(); ++m) {
    const Mode& g = modes[m];
    const double x = g.cutoff * disc, f = std::numbers::pi * x * x * g.j_coef;
    const bool te = g.family == Family::te;
    sonine.resize(te ? te_edge : tm_edge);
    sonine_integrals(te ? te_edge_alpha : tm_edge_alpha, x, sonine);
    // The other family's columns keep their zeros: with te_edge 3 and tm_edge 4, a TM row fills
    // columns 3 to 6.
    p.row(static_cast<Eigen::Index>(m)).segment(te ? 0 : te_edge, sonine.size()) =
        f * sonine.transpose();
  }
  return p;
}

}  // namespace modes::detail
