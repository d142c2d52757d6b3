#pragma once

#include <vector>

#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "report/design_checks.h"

namespace report {

// Everything corrhorn-report tells about one geometry file: the file evaluated, the physical
// horn it describes, and the design rules the horn breaks.
struct HornReport : geometry_reader::EvaluatedFile {
  body::BodyBuild body;
  std::vector<Warning> warnings;
};

// The report on an evaluated file: its physical horn built, the design checks and then the
// checks on the physical horn added.
HornReport report_on(geometry_reader::EvaluatedFile evaluated);

// Exit statuses of corrhorn-report.
inline constexpr int exit_ok = 0;  // the report was written (warnings count only with --strict)
inline constexpr int exit_warnings = 1;  // --strict and at least one design check warned
inline constexpr int exit_failure = 2;   // a file could not be read, parsed, evaluated or written,
                                         // or the command line was wrong

// The status for a run: failures first, then warnings under --strict.
int exit_status(geometry_reader::LoadStatus status, bool outputs_written, bool has_warnings,
                bool strict);

}  // namespace report
