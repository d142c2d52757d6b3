// The Galerkin matrix of the order-1 electric-field integral equation and the projection of an
// incident field on the same triangles, unknowns ordered as (along..., around...).
#pragma once

#include <complex>
#include <functional>
#include <vector>

#include <Eigen/Dense>

#include "solvers/moment_method/body_curve.h"
#include "solvers/moment_method/quadrature.h"

namespace moment_method {

Eigen::MatrixXcd impedance_matrix(const std::vector<Segment>& body, double k);

Eigen::VectorXcd excitation(const std::vector<Segment>& body, const IncidentField& incident);

// A field of order 1 at a point of the curve, by its amplitudes:
//   E = r_cos cos(phi) rho^ + phi_sin sin(phi) phi^ + z_cos cos(phi) z^.
struct Order1Field {
  std::complex<double> r_cos, phi_sin, z_cos;
};

// The rule on [0, 1] of the segments' integrals.
const Rule& segment_rule();

// The same projection for `count` fields given by their amplitudes on the segment (a column
// each), where the phi integrals are pi times them; each segment's integral by the rule `rule`.
Eigen::MatrixXcd excitation(
    const std::vector<Segment>& body, int count,
    const std::function<std::vector<Order1Field>(const Segment&, CurvePoint)>& fields,
    const std::function<const Rule&(const Segment&)>& rule);

}  // namespace moment_method
