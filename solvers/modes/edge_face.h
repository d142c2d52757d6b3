// A face solved in its own basis (FaceBasis in modes.h), inside the library only.
//
// The field on the face's openings is E = sum u_i f_i over the disc's functions (the smaller
// bore's TE modes, then its edge functions, edge_functions.h), the slot's modes and the slot's
// edge functions (edge_face.cpp). On the smaller side the disc's field meets the bore's modes,
// those beyond its count with no wave coming in; the slot's modes and its modes beyond its count
// meet their shorts. On the larger side every function meets the larger bore's modes, those
// beyond its count (its tail) again with no wave coming in. Galerkin on the face, with the waves
// normalised as in modes.h (y = 1 / z, Y its diagonal):
//   K u + V (b2 - a2) = D a1,
//   b2 + a2 = R u,
//   b1 = diag(sqrt y_A) Q_A u - a1,
// with
//   K = Q^T Y Q + X_T Y_T X_T^T S + the slot's own terms,
//   V = X_B diag(sqrt y_B),  R = V^T S,  D = 2 Q_A^T diag(sqrt y_A),
// Q the disc's projections on the smaller bore's modes (A its count), X those of every function
// on the larger bore's (B its count, T its tail). S is 1 but on the slot's modes, sqrt z_s
// (1 + G_s) with G_s their shorts: they are taken by the wave they send into the slot, so that
// no depth makes K singular, and add (1 - G_s) / sqrt z_s on K's diagonal.
#pragma once

#include <optional>
#include <vector>

#include "solvers/modes/modes.h"

namespace modes::detail {

// The cutoff from which a face's far modes enter through moments, for a model of cutoff
// `model_cutoff` solved up to k_max: the cutoff, or 3 k_max where that lies further, so that
// the series in (k / kc)^2 <= 1/9 holds; and the moments' terms. Past the cutoff and below
// 3 k_max the modes enter one by one.
double face_split(double model_cutoff, double k_max);
int far_series_terms(double k_max, double split);

// The cutoffs up to which the modes past the smaller and the larger bore's counts reach the face
// before or after across their bore and are kept with their projections (FaceBasis'
// small_reaching and large_reaching); 0 keeps none.
struct Reaching {
  double small = 0.0, large = 0.0;
};

// The face between the smaller bore's disc (its modes `small`) and the larger bore's (`large`),
// with the slot between the two when there is one, for a model of cutoff `model_cutoff` solved up
// to k_max (0: up to the cutoff).
// `kept`, when given, the slot's projections from a model of fewer modes, extended in place.
FaceBasis face_basis(double small_radius, const std::vector<Mode>& small, double large_radius,
                     const std::vector<Mode>& large, const std::optional<Slot>& slot,
                     const std::vector<Mode>& slot_modes, double model_cutoff, double k_max,
                     Reaching reaching = {}, ModelCache::SlotProjections* kept = nullptr);

// The face's Galerkin system at k: K, the drive D and S's diagonal; the real factors of
// V = X_B diag(sqrt y_B) and of the map D^T / 2 from the disc's coefficients to the smaller
// bore's field, diag(sqrt y_A) Q_A on the disc's functions, for products at half the work; V and
// R formed only where a face's solve asks for them.
struct FaceSystem {
  Eigen::MatrixXcd k, drive;
  Eigen::VectorXcd s;
  Eigen::MatrixXd large_x, small_q;
  Eigen::VectorXcd large_root_y, small_root_y;

  Eigen::MatrixXcd v() const;
  Eigen::MatrixXcd r() const;  // V^T S
};

FaceSystem system_at(const Model& model, std::size_t face, double k);

// What lies past a widening face's larger side, on bore i + 1's waves and the face's own
// coefficients u: a2 = G b2 + H_w H_u u comes back, and the face's equations gain
// (K_own + K_w H_u) u + E b2 (the modes past the counts that reach the next face,
// reaching_modes.h: through the next face's edge functions, hence the factors H_u). H_w, H_u,
// K_own, K_w and E may be empty: none.
struct FaceLoad {
  Eigen::MatrixXcd g, h_waves, h_coefficients, k_own, k_waves, e;
};

// The waves a face passes on where nothing reaches across its larger bore,
// b2 = W diag(sqrt y_B) X_B^T S u with W = (I + G)^-1, kept in those factors: the forward pass
// asks them of one wave alone.
struct WavesOfCoefficients {
  Eigen::MatrixXcd w;
  Eigen::MatrixXd x;
  Eigen::VectorXcd root_y, s;
};

// Face i with its load, and a source on its functions from `offset` to offset + `sourced` (the
// previous face's coefficients through the modes that reach across bore i, on its edge functions):
// the reflection seen from bore i and the waves it passes on (b2 = through a1 + through_by_source
// s), and its coefficients (u = u a1 + u_by_source s). A narrowing face takes G alone and gives
// no coefficients. `system`, the face's own at k when given, is taken (moved from).
struct LoadedFace {
  Eigen::MatrixXcd reflection, through, u;
  // b2 = through_of_u (u a1 + u_by_source s) where `through` and `through_by_source` are empty,
  // unless `factors_of_u` holds it.
  Eigen::MatrixXcd through_of_u;
  std::optional<WavesOfCoefficients> factors_of_u;
  Eigen::MatrixXcd reflection_by_source, through_by_source, u_by_source;

  // b2 of the face's coefficients u, for a face whose `through` is empty.
  Eigen::MatrixXcd waves_of(const Eigen::Ref<const Eigen::MatrixXcd>& u) const;
};

LoadedFace loaded_face(const Model& model, std::size_t face, double k, const FaceLoad& load,
                       FaceSystem* system = nullptr, Eigen::Index offset = 0,
                       Eigen::Index sourced = 0);

// Face i's scattering matrix, port 1 bore i's modes, port 2 bore i + 1's.
Gsm face_scattering(const Model& model, std::size_t face, double k);

}  // namespace modes::detail
