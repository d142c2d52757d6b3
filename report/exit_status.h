#pragma once

#include "report/horn_report.h"

namespace report {

// Exit statuses of corrhorn-report.
inline constexpr int exit_ok =
    0;  // the report was written (warnings do not count without --strict)
inline constexpr int exit_warnings = 1;  // --strict and at least one design check warned
inline constexpr int exit_failure = 2;   // a file could not be read, parsed, evaluated or written,
                                         // or the command line was wrong

// The status for a run: failures first, then warnings under --strict.
int exit_status(geofile::LoadStatus status, bool outputs_written, bool has_warnings, bool strict);

}  // namespace report
