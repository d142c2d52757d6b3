#pragma once

#include <ostream>

#include "report/horn_report.h"

namespace report {

// The report on standard output: the summary, one table row per section, then the warnings.
void write_text_report(std::ostream& out, const HornReport& report);

}  // namespace report
