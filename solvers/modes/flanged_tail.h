// The flanged aperture's admittance on a tail's nodes, inside the library only.
#pragma once

#include <vector>

#include "solvers/modes/radiation.h"

namespace modes::detail {

// flanged_admittance with the tail's nodes summed one by one, at k's own weights: what the tail's
// moments must reproduce. Where the tail does not cover k, flanged_admittance without one.
Eigen::MatrixXcd flanged_admittance_direct(const std::vector<Mode>& modes, double radius, double k,
                                           const FlangedTail& tail);

}  // namespace modes::detail
