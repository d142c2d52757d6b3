#pragma once

#include <ostream>

#include "report/horn_report.h"

namespace report {

// One JSON object: "file", "summary", "variables" (name to value, in file order, null when
// without value), "sections", "exterior", "warnings" and "problems". Lengths are in the file's
// unit; values that could not be evaluated are null.
void write_json(std::ostream& out, const HornReport& report);

}  // namespace report
