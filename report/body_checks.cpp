/*
 * Turns what the body builder recorded about the physical horn into report warnings. Each obstacle
 * becomes a warning first; the outline and slot checks follow only when a body exists, since they
 * read its geometry. The helpers build one warning each and rely on check_body having tested their
 * conditions.
 */
#include "report/body_checks.h"

#include <cmath>
#include <utility>

#include "common/number_text/number_text.h"

namespace report {
namespace {

using geometry_reader::Horn;

// A file without a unit gives the bare number, with no trailing space.
std::string length(double value, const std::string& unit) {
  return number_text::significant(value, 7) + (unit.empty() ? "" : " " + unit);
}

Warning no_horn(const body::Obstacle& obstacle, const Horn& horn) {
  Warning warning{"no_horn", obstacle.name, obstacle.value, std::nullopt, std::nullopt, {}, ""};
  if (obstacle.section > 0) warning.sections.push_back(obstacle.section);
  // Only these two faults have a lower limit to show: 1 for too few sections, 0 for a value that
  // must be positive. Other faults leave low unset.
  if (obstacle.fault == body::Fault::not_positive ||
      obstacle.fault == body::Fault::too_few_sections)
    warning.low = obstacle.fault == body::Fault::too_few_sections ? 1.0 : 0.0;
  warning.message = body::no_horn_reason(obstacle, horn);
  return warning;
}

// Nodes 2 and 3 are read without a size check, so this is only for an exterior that was written
// and folds back. With x3 = 12 and x4 = 15 the value is -3, against a lower limit of 0.
Warning folds_back(const body::HornBody& body) {
  const double x3 = body.exterior.nodes[2].z;
  const double x4 = body.exterior.nodes[3].z;
  return {"exterior_folds_back",
          "x3 - x4",
          x3 - x4,
          0.0,
          std::nullopt,
          {},
          "the exterior outline folds back: x3 = " + length(x3, body.unit) +
              " lies behind x4 = " + length(x4, body.unit) +
              ", the end of the input waveguide; a solid is closed at the waveguide's end"};
}

Warning slots_outside(const body::HornBody& body) {
  Warning warning{"slot_bottom_outside_back_cone",
                  "slot bottom outside the back cone",
                  0,
                  std::nullopt,
                  0.0,
                  {},
                  ""};
  int worst = 0;
  for (const body::SlotOutside& slot : body.slots_outside) {
    warning.sections.push_back(slot.section);
    // The strict comparison keeps the first of equal excesses: 0.2, 0.5 and 0.5 in sections 3, 4
    // and 7 report 0.5 in section 4, with all three sections listed.
    if (slot.outside_by > warning.value) {
      warning.value = slot.outside_by;
      worst = slot.section;
    }
  }
  warning.message = "slot bottom outside the back cone of the exterior in " +
                    std::to_string(warning.sections.size()) + " of " +
                    std::to_string(body.sections.size()) +
                    " sections: " + length(warning.value, body.unit) + " outside in section " +
                    std::to_string(worst) + "; every slot bottom belongs inside the cone";
  return warning;
}

}  // namespace

std::vector<Warning> check_body(const body::BodyBuild& build, const Horn& horn) {
  std::vector<Warning> warnings;
  for (const body::Obstacle& obstacle : build.obstacles) {
    warnings.push_back(no_horn(obstacle, horn));
  }
  // Without a body the obstacles are the whole answer, and the checks below would dereference an
  // empty optional.
  if (!build.body) return warnings;
  if (build.body->exterior.written && build.body->exterior.folds_back) {
    warnings.push_back(folds_back(*build.body));
  }
  if (!build.body->slots_outside.empty()) warnings.push_back(slots_outside(*build.body));
  return warnings;
}

}  // namespace report
