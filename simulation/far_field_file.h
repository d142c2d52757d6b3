// far_field_<GHz>GHz.csv: the horn's far field over the whole sphere, for a reflector program.
//
// From the body-of-revolution pattern (solvers/feed/feed.h): E_theta = A(theta) cos(phi) and
// E_phi = -B(theta) sin(phi), at the pattern's theta samples from 0 to 180 degrees and phi from 0
// to 345 degrees every 15. The field is that at 1 m for 1 W radiated, in V/m, its exp(-jkr)
// removed: time convention exp(+j omega t), phase about the aperture's centre. The watt is
// |E|^2 / (2 eta0) over the sphere, the theta integral by the trapezoid rule over the samples,
// whatever scale the solver gave A and B.
#pragma once

#include <ostream>

#include "solvers/feed/feed.h"

namespace simulation {

inline constexpr int far_field_phi_step_deg = 15;

// The factor that takes the pattern's A and B to the field at 1 m for 1 W radiated; 0 when it
// radiates nothing or is not finite.
double one_watt_scale(const feed::RevolutionPattern& pattern);

// The header "theta_deg,phi_deg,e_theta_re,e_theta_im,e_phi_re,e_phi_im", then a row for each
// theta sample and phi, phi varying fastest.
void write_far_field(std::ostream& out, const feed::RevolutionPattern& pattern);

}  // namespace simulation
