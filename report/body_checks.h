#pragma once

#include <string>
#include <vector>

#include "geometry_reader/horn.h"
#include "horn/body/body.h"
#include "report/design_checks.h"

namespace report {

// Checks on the physical horn, after the design rules: one "no horn can be built" warning for each
// reason; the written exterior outline folding back past the end of the input waveguide
// (x3 < x4); slot bottoms outside the back cone.
std::vector<Warning> check_body(const body::BodyBuild& build, const geometry_reader::Horn& horn);

}  // namespace report
