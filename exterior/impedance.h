// The Galerkin matrix of the order-1 electric-field integral equation and the projection of an
// incident field on the same triangles, unknowns ordered as (along..., around...).
#pragma once

#include <vector>

#include <Eigen/Dense>

#include "exterior/body_curve.h"

namespace exterior {

Eigen::MatrixXcd impedance_matrix(const std::vector<Segment>& body, double k);

Eigen::VectorXcd excitation(const std::vector<Segment>& body, const IncidentField& incident);

}  // namespace exterior
