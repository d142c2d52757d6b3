// The modes past the counts that reach across a short bore from one face to the next (or to the
// flanged aperture's basis), inside the library only.
//
// Along the bore each such mode is a line of length L whose voltages at its ends are the
// projections of the two faces' fields, E_b = X^T S u_b before and E_a = Q u_a after. The
// magnetic field each face meets is y (coth(gamma L) E_own - csch(gamma L) E_other); the faces
// already count y E_own, as if the bore went on, so the bore adds y (coth - 1) E_own to each and
// couples the two by -y csch E_other.
#pragma once

#include <vector>

#include <Eigen/Dense>

#include "solvers/modes/modes.h"

namespace modes::detail {

// The face after meets these modes only through its edge functions (its TE modes carry none of
// the modes past its count), a block of its functions from `offset`: the coupling keeps that
// block's rows and columns alone.
struct BoreCoupling {
  Eigen::Index offset = 0;
  Eigen::MatrixXcd before;             // on the face before's coefficients, in its equations
  Eigen::MatrixXcd after;              // on the after's edge functions, in their equations
  Eigen::MatrixXcd before_by_after;    // in the face before's equations, on the after's edges
  Eigen::MatrixXcd after_from_before;  // the after's edges' source per the before's coefficients
};

// The bore's modes past its count as the face before sees them (`x`: its functions x them, S its
// slot modes' scaling) and as the face after's edge functions from `offset` do (`q`: them x those
// functions), over `length` at k. Both lists start at the bore's count; the shorter one sets how
// many reach.
BoreCoupling bore_coupling(const std::vector<Mode>& before_modes, const Eigen::MatrixXd& x,
                           const Eigen::VectorXcd& s_before, const std::vector<Mode>& after_modes,
                           const Eigen::MatrixXd& q, Eigen::Index offset, double length, double k);

// The lowest reaching cutoff, in k_max, for which a bore keeps series.
inline constexpr double reaching_least_ratio = 1.2;

// The terms a bore's series keeps for its lowest reaching cutoff: as many as bring the error below
// 1e-9 at the rate the branch point at k = kc sets, from 4 to 24.
int reaching_terms(double least_cutoff, double k_max);

// The same bore's sums for every k up to k_max, or none where a reaching mode's cutoff lies so
// close to k_max that the series would converge slowly (then bore_coupling serves each k).
ReachingMoments reaching_moments(const std::vector<Mode>& before_modes, const Eigen::MatrixXd& x,
                                 const std::vector<Mode>& after_modes, const Eigen::MatrixXd& q,
                                 Eigen::Index offset, double length, double k_max);

// The coupling at k <= moments.k_max from the moments.
BoreCoupling bore_coupling(const ReachingMoments& moments, const Eigen::VectorXcd& s_before,
                           double k);

}  // namespace modes::detail
