// The currents on a perfectly conducting body of revolution, driven by a field of azimuthal
// order 1 (x-polarised: the component along the generating curve varies as cos(phi), the
// azimuthal one as sin(phi)), and their far field.
//
// Method: the electric-field integral equation on the body of revolution, Mautz & Harrington,
// "Radiation and scattering from bodies of revolution", Appl. Sci. Res. 20, 1969, with the
// basis of Glisson & Wilton, IEEE Trans. AP-28(5), 1980: the generating curve as straight
// segments from the axis to the axis, the surface current rho J along and around the curve
// piecewise linear (triangles on the nodes off the axis), Galerkin testing. The Green's
// function is integrated over phi by Gauss-Legendre, its static part 1/R in closed form
// (the complete elliptic integral K); the log singularity left in the segment integrals is
// removed by a cubic change of variables towards it.
//
// Left alone: the integral equation of a closed body is singular at the resonances of the
// cavity the body encloses. Near one the currents take on a part that radiates nothing: the far
// field is hardly touched, but delivered_power is (a can 0.3 % from its cavity's TE111 moves it
// 2 % off the radiated power).
//
// Units as in solvers/modes/radiation.h: time as exp(jwt), the free-space impedance 1, the far
// field E with its exp(-jkr)/r removed (radiation intensity |E|^2 / 2), phi measured from x.
#pragma once

#include <array>
#include <complex>
#include <functional>
#include <vector>

#include <Eigen/Dense>

#include "solvers/modes/radiation.h"

namespace moment_method {

// A node of the generating curve: z along the axis, r >= 0 its distance from it.
struct CurvePoint {
  double z = 0.0;
  double r = 0.0;
};

// The incident electric field (Cartesian components) at a point (x, y, z). Only its order-1
// part of the x-polarised kind drives the currents; other orders are not seen.
using IncidentField = std::function<Eigen::Vector3cd(const Eigen::Vector3d&)>;

enum class Status {
  ok,
  too_few_points,     // fewer than three nodes
  open_curve,         // the first or the last node is not on the axis (r = 0)
  bad_point,          // a negative or non-finite coordinate, or an inner node on the axis
  empty_segment,      // two consecutive nodes coincide
  bad_wavenumber,     // k not positive and finite
  too_large,          // a ring of the body more than most_angle_nodes / 2 radians around at k
  aperture_off_face,  // the curve does not start on the axis in the aperture's plane and run
                      // along it through a node at the aperture's radius, or the radius is not
                      // positive
};

// The currents on the body: rho J = sum over the inner nodes n of T_n(t) (along[n] cos(phi) t^
// + around[n] sin(phi) phi^), T_n the triangle that is 1 on node n + 1 of the curve and 0 on
// its neighbours, t^ the unit tangent in the curve's direction.
struct Currents {
  std::vector<CurvePoint> curve;
  double k = 0.0;
  Eigen::VectorXcd along;
  Eigen::VectorXcd around;
};

struct Solution {
  Status status = Status::ok;
  Currents currents;
};

// The tangential electric field over a circular aperture of the given radius in the plane z,
// facing +z, in the frame of solvers/modes/radiation.h:
//   E = e_r(r) cos(phi) r^ - e_phi(r) sin(phi) phi^.
struct ApertureField {
  double z = 0.0;
  double radius = 0.0;
  std::function<std::array<std::complex<double>, 2>(double r)> profile;  // e_r, e_phi
};

// The field of the waves at a bore's aperture in the plane z: sqrt(Z_m) (b_m + a_m) times
// each mode's transverse profile.
ApertureField aperture_field(const modes::ApertureWaves& waves, double z);

// Validates the curve, then solves for the currents that cancel the incident field's
// tangential part on the body.
Solution solve(const std::vector<CurvePoint>& curve, double k, const IncidentField& incident);

// The currents on the body with its aperture closed by metal, driven by the magnetic current
// M = E x z^ laid on the metal over the aperture (the equivalence principle with the aperture
// shorted): the field outside is that of M and of the currents, both in free space.
Solution solve(const std::vector<CurvePoint>& curve, double k, const ApertureField& aperture);

// The same for several aperture fields on one body at one frequency, the body's matrix
// factorised once: a solution each, in their order.
std::vector<Solution> solve(const std::vector<CurvePoint>& curve, double k,
                            const std::vector<ApertureField>& apertures);

// The far field of the magnetic current M = E x z^ over the aperture, in free space.
modes::FarField far_field(const ApertureField& aperture, double k,
                          const std::vector<double>& theta);

// The power radiated by the currents and the aperture's magnetic current together: the
// radiation intensity integrated over the whole sphere.
double radiated_power(const Currents& currents, const ApertureField& aperture);

// The power the magnetic current delivers, -1/2 Re Int E . J* over the aperture: the Poynting
// flux through it, with the tangential H there n x H = J.
double delivered_power(const Currents& currents, const ApertureField& aperture);

// The far field of the currents, cut as in modes::FarField: e_plane = E_theta at phi = 0,
// h_plane = -E_phi at phi = 90 degrees.
modes::FarField far_field(const Currents& currents, const std::vector<double>& theta);

// The far field of the aperture's magnetic current and the currents it drives, together.
modes::FarField far_field(const Currents& currents, const ApertureField& aperture,
                          const std::vector<double>& theta);

}  // namespace moment_method
