// The physical horn as the mode-matching solver's regions.
#pragma once

#include <vector>

#include "horn/body/body.h"
#include "solvers/modes/modes.h"
#include "solvers/moment_method/moment_method.h"

namespace body_to_modes {

// The regions in metres (lengths times mm_per_unit / 1000): the input waveguide from the feed
// plane to z_1, then for each section N the step face at z_N from r_N to r_(N+1), with the slot
// r_N + t to r_(N+1), z_N - slot_bottom deep, and bore N from z_N to its end.
modes::Horn horn_of(const body::HornBody& body);

// The horn's outside as a closed generating curve in metres, from the axis in the aperture
// plane: across the aperture (closed by metal) and the rim, along the outer wall's nodes, and
// across the input waveguide's end back to the axis; where the back cone would run past that end
// it stops there. Sides cut into pieces of at most `step` metres.
std::vector<moment_method::CurvePoint> outside_curve(const body::HornBody& body, double step);

}  // namespace body_to_modes
