// The physical horn as the full-wave model's body of revolution.
#pragma once

#include "horn/body/body.h"
#include "solvers/fullwave/body_of_revolution.h"

namespace body_to_fullwave {

// The physical horn in millimetres, fed at its waveguide's back end, at its design frequency.
fullwave::BodyOfRevolution body_of_revolution(const body::HornBody& horn,
                                              double design_frequency_hz);

}  // namespace body_to_fullwave
