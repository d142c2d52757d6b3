// The edge functions of the openings whose rims are right-angled metal edges, inside the library
// only: a disc r < a, at the flanged aperture's rim (rim_basis.cpp) and at the ridge's inner
// corner of each face (edge_face.cpp), and a slot's annulus at the ridge's outer corner. On the
// disc, with s = r / a,
//   TE  z x grad psi_n,  psi_n = s (1 - s^2)^(5/3) P_n^(1,5/3)(1 - 2 s^2),
//   TM  grad phi_n,      phi_n = s (1 - s^2)^(2/3) P_n^(1,2/3)(1 - 2 s^2),
// carry the d^-1/3 fields at the edge (Meixner, IEEE Trans. AP 20(4), 1972). Both potentials
// vanish on the rim, so on any circular guide of radius >= a, psi_n projects on the TE modes alone
// and phi_n on the TM modes alone, by Green's identity in closed form:
//   <f_n, e_m> = pi x^2 A I_n(x),  x = kc a, A the mode's j_coef (sonine.h).
#pragma once

#include <vector>

#include <Eigen/Dense>

#include "solvers/modes/modes.h"

namespace modes::detail {

inline constexpr double te_edge_alpha = 5.0 / 3.0, tm_edge_alpha = 2.0 / 3.0;
// TE edge functions beside the bore's TE modes: the edge's own term and two to shape it; more
// add nothing the TE modes lack and leave the solves near singular.
inline constexpr int te_edge_functions = 3;
// TM edge functions beyond the bore's TM count: they take the place of its TM modes.
inline constexpr int tm_edge_extra = 4;

// The place of mode m among `all`, the modes of the same guide to a higher cutoff.
Eigen::Index place_of(const std::vector<Mode>& all, const Mode& m);

// The projections of te_edge TE edge functions, then tm_edge TM ones, of the disc of radius
// `disc` on `modes` of a circular guide around it: a row a mode.
Eigen::MatrixXd edge_projections(const std::vector<Mode>& modes, double disc, int te_edge,
                                 int tm_edge);

// The slot's edge functions on the annulus r1 < r < r2 at the ridge's corner r1, with
// u = (r - r1) / (r2 - r1):
//   TE  z x grad psi_n,  psi_n = u^(5/3) (1 - u)^2 u^n,  n < slot_edge_te_functions,
//   TM  grad phi_n,      phi_n = u^(2/3) (1 - u) u^n,    n < slot_edge_tm_functions,
// the d^-1/3 fields at r1; at the outer wall, which the larger bore's continues, psi_n' and phi_n
// vanish as the wall asks. Both vanish on both rims, so by Green's identity each projects on one
// family of a guide's modes (the slot's own, or a circular guide's around it):
// <f, e_m> = pi kc^2 Int psi Z(kc r) r dr, by Gauss-Legendre on panels that follow each mode's
// oscillation. A row a mode, TE functions first.
inline constexpr int slot_edge_te_functions = 2, slot_edge_tm_functions = 3;
inline constexpr int slot_edge_functions = slot_edge_te_functions + slot_edge_tm_functions;
Eigen::MatrixXd annulus_edge_projections(const std::vector<Mode>& modes, const Guide& annulus);

}  // namespace modes::detail
