// The bores' waves of a modelled horn at one wavenumber, inside the library only.
#pragma once

#include <vector>

#include "solvers/modes/modes.h"

namespace modes::detail {

// The bores' axial wavenumbers and wave impedances at one wavenumber.
struct BoreWaves {
  std::vector<Eigen::VectorXcd> kz, z;
};

BoreWaves bore_waves(const Model& model, double k);

}  // namespace modes::detail
