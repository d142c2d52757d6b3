// The flanged aperture's Galerkin system at one frequency, inside the library only: for a
// caller that adds to it what reaches the aperture from the last face (reaching_modes.h).
#pragma once

#include <vector>

#include <Eigen/Dense>

#include "solvers/modes/radiation.h"

namespace modes::detail {

// a c = drive b, and the waves the aperture sends back on the bore's modes are bore_map c - b.
struct RimSystem {
  Eigen::MatrixXcd a, drive, bore_map;
};

RimSystem rim_system(const RimBasis& basis, double k);

// Up to `reaching` of the guide's modes from `count` on (the modes past the bore's count that
// reach the aperture from the last face), and the basis's edge functions' projections on them:
// them x those functions, which start at `offset`, after the bore's TE modes, which carry none.
struct RimReaching {
  std::vector<Mode> modes;
  Eigen::MatrixXd q;
  Eigen::Index offset = 0;
};

RimReaching rim_reaching(const RimBasis& basis, Eigen::Index count, Eigen::Index reaching);

// The aperture's waves for the basis's coefficients c, the bore's waves `leaving` and those of
// the guide's next modes that reach the aperture from the last face (`reaching`, possibly
// empty).
ApertureWaves rim_waves_of(const RimBasis& basis, const Eigen::VectorXcd& c, double k,
                           const Eigen::VectorXcd& leaving, const Eigen::VectorXcd& reaching = {});

}  // namespace modes::detail
