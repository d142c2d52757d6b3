// Power conservation and reciprocity of a generalized scattering matrix.
#pragma once

#include <vector>

#include <Eigen/Dense>

#include "solvers/modes/modes.h"

namespace modes_test {

// The whole matrix, port 1's modes first.
inline Eigen::MatrixXcd joined(const modes::Gsm& s) {
  const auto n1 = s.s11.rows(), n2 = s.s22.rows();
  Eigen::MatrixXcd full(n1 + n2, n1 + n2);
  full << s.s11, s.s12, s.s21, s.s22;
  return full;
}

// Which modes of a set propagate at wavenumber k.
inline std::vector<bool> propagating(const std::vector<modes::Mode>& ms, double k) {
  std::vector<bool> flags;
  for (const modes::Mode& m : ms) flags.push_back(m.cutoff < k);
  return flags;
}

inline std::vector<bool> concatenated(std::vector<bool> a, const std::vector<bool>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Largest entry of S^H S - I over the propagating modes of both ports (flags in the
// order of joined()): incident power on them all leaves on them all.
inline double power_residual(const modes::Gsm& s, const std::vector<bool>& flags) {
  const Eigen::MatrixXcd full = joined(s);
  std::vector<Eigen::Index> kept;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) kept.push_back(static_cast<Eigen::Index>(i));
  const auto n = static_cast<Eigen::Index>(kept.size());
  Eigen::MatrixXcd block(n, n);
  for (Eigen::Index i = 0; i < n; ++i)
    for (Eigen::Index j = 0; j < n; ++j) block(i, j) = full(kept[i], kept[j]);
  return (block.adjoint() * block - Eigen::MatrixXcd::Identity(n, n)).cwiseAbs().maxCoeff();
}

// Largest entry of S - S^T over every mode, evanescent ones included, relative to the
// largest entry of S.
inline double reciprocity_residual(const modes::Gsm& s) {
  const Eigen::MatrixXcd full = joined(s);
  return (full - full.transpose()).cwiseAbs().maxCoeff() / full.cwiseAbs().maxCoeff();
}

}  // namespace modes_test
