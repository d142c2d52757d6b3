#pragma once

#include <string>
#include <vector>

#include "body/body.h"
#include "geofile/horn.h"
#include "report/design_checks.h"

namespace report {

// "no horn can be built from this file: ..." with the value found.
std::string no_horn_reason(const body::Obstacle& obstacle, const geofile::Horn& horn);

// Checks on the physical horn, after the design rules: one "no horn can be built" warning for each
// reason; the written exterior outline folding back past the end of the input waveguide
// (x3 < x4); slot bottoms outside the back cone.
std::vector<Warning> check_body(const body::BodyBuild& build, const geofile::Horn& horn);

}  // namespace report
