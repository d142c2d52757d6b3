// The junction at one face of a modelled horn, inside the library only.
#pragma once

#include <vector>

#include "solvers/modes/modes.h"

namespace modes::detail {

// The bores' axial wavenumbers and wave impedances at one wavenumber.
struct BoreWaves {
  std::vector<Eigen::VectorXcd> kz, z;
};

BoreWaves bore_waves(const Model& model, double k);

// Face i between bores i and i + 1, its slot closed by the slot's short: port 1 bore i's
// modes, port 2 bore i + 1's.
Gsm face_junction(const Model& model, std::size_t i, double k, const BoreWaves& waves);

}  // namespace modes::detail
