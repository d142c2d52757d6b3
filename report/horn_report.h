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

// The status for a run, in the companions' convention (common/exit_status): failure when the file
// could not be read, parsed or evaluated, when no horn can be built from it (whatever outputs were
// asked for), or when an output was not written; then not_met when --strict was given and a check
// warned; ok otherwise.
int exit_status(geometry_reader::LoadStatus status, bool horn_built, bool outputs_written,
                bool has_warnings, bool strict);

}  // namespace report
