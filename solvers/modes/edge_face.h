// A widening face solved in its own basis (FaceBasis in modes.h), inside the library only.
//
// The aperture field on the face is E = sum u_i f_i over the disc's functions (the smaller bore's
// TE modes, then its edge functions, edge_functions.h) and the slot's modes. On the smaller side
// the disc's field meets the bore's modes, those beyond its count with no wave coming in; the
// slot's modes meet their shorts. On the larger side it meets the larger bore's modes, those
// beyond its count (its tail) again with no wave coming in. Galerkin on the face, with the waves
// normalised as in modes.h (y = 1 / z, Y its diagonal):
//   K u + V (b2 - a2) = D a1,         K = Q^T Y Q + X_T Y_T X_T^T S + diag(0, (1 - G_s) / sqrt
//   z_s), b2 + a2 = R u,                    V = X_B diag(sqrt y_B), R = V^T S, b1 = diag(sqrt y_A)
//   Q_A u - a1,   D = 2 Q_A^T diag(sqrt y_A),
// with Q the disc's projections on the smaller bore's modes (A its count), X those of every
// function on the larger bore's (B its count, T its tail), G_s the slot's shorts, and S = diag(1,
// sqrt z_s (1 + G_s)) taking the slot's functions by the wave they send into the slot, so that
// no depth makes K singular.
#pragma once

#include <optional>
#include <vector>

#include "solvers/modes/modes.h"

namespace modes::detail {

// The face between the smaller bore's disc (its modes `small`) and the larger bore's (`large`),
// with the slot's modes between the two when there is one, for a model of cutoff `model_cutoff`.
FaceBasis face_basis(double small_radius, const std::vector<Mode>& small, double large_radius,
                     const std::vector<Mode>& large, const std::optional<Slot>& slot,
                     const std::vector<Mode>& slot_modes, double model_cutoff);

// Face i with load G on bore i + 1's side (a2 = G b2): the reflection seen from bore i and the
// waves it passes on (b2 = through a1).
struct LoadedFace {
  Eigen::MatrixXcd reflection;
  Eigen::MatrixXcd through;
};

LoadedFace loaded_face(const Model& model, std::size_t face, double k, const Eigen::MatrixXcd& g);

// Face i's scattering matrix, port 1 bore i's modes, port 2 bore i + 1's.
Gsm face_scattering(const Model& model, std::size_t face, double k);

}  // namespace modes::detail
