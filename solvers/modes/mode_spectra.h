// The plane-wave spectra of a circular guide's modes over its aperture, inside the library only:
// flanged_admittance's and the rim basis's TE modes.
#pragma once

#include <vector>

#include <Eigen/Dense>

#include "solvers/modes/modes.h"

namespace modes::detail {

// Each mode's spectra along (t) and across (u) kt at y = kt a, in units of its
// mode_spectrum_unit.
void mode_spectra(const std::vector<Mode>& modes, double radius, double y,
                  Eigen::Ref<Eigen::VectorXd> t, Eigen::Ref<Eigen::VectorXd> u);

// c = pi A kc a J0(kc a), A the mode's j_coef.
double mode_spectrum_unit(const Mode& mode, double radius);

}  // namespace modes::detail
