/*
 * Words one obstacle as a sentence. Each fault but not_positive returns from its own case;
 * not_positive leaves the switch for the shared ending, where is_length decides whether the file's
 * unit follows the number.
 */
#include <string>

#include "common/number_text/number_text.h"
#include "geometry_reader/horn.h"
#include "horn/body/body.h"

namespace body {
namespace {

std::string length(double value, const std::string& unit) {
  return number_text::significant(value, 7) + (unit.empty() ? "" : " " + unit);
}

// Unlike length(), this accepts a quantity without a value, so the sentence can still be
// completed.
std::string number(const geometry_reader::Quantity& value) {
  return value ? number_text::significant(*value, 15) : std::string("unknown");
}

}  // namespace

std::string no_horn_reason(const Obstacle& obstacle, const geometry_reader::Horn& horn) {
  std::string reason = "no horn can be built from this file: ";
  switch (obstacle.fault) {
    case Fault::missing_value:
      if (obstacle.name == "length unit") {
        return reason + "the length unit '" + horn.unit + "' is not known";
      }
      return reason + obstacle.name + " has no value";
    case Fault::too_few_sections:
      return reason + "nslot is " + number_text::significant(obstacle.value, 15) +
             "; at least 1 section needed";
    // The obstacle carries the count of section objects, so nslot itself is read again from the
    // file's values.
    case Fault::section_count:
      return reason + "nslot is " + number(horn.nslot) + " but the file has " +
             number_text::significant(obstacle.value, 15) + " sections, not numbered 1 to nslot";
    // A new Fault without a case of its own would also get the wording below.
    case Fault::not_positive: break;
  }
  const std::string value = obstacle.is_length ? length(obstacle.value, horn.unit)
                                               : number_text::significant(obstacle.value, 7);
  return reason + obstacle.name + " is " + value + "; it must be above 0";
}

}  // namespace body
