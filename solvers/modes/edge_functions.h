// The edge functions of a disc r < a whose rim is a right-angled metal edge, inside the library
// only: the flanged aperture's rim (rim_basis.cpp) and the ridge's corner at each widening face
// (edge_face.cpp). With s = r / a,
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

}  // namespace modes::detail
