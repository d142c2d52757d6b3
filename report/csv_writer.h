#pragma once

#include <ostream>

#include "report/horn_report.h"

namespace report {

// One header line, then one line per section: N and the table's values, with every digit a
// double holds; a value that could not be evaluated is an empty field. Lengths are in the
// file's unit, named in the header ("axis_in_mm").
void write_csv(std::ostream& out, const HornReport& report);

}  // namespace report
