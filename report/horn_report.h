#pragma once

#include <vector>

#include "geofile/load.h"
#include "report/design_checks.h"

namespace report {

// Everything corrhorn-report tells about one geometry file: the file evaluated, and the design
// rules its horn breaks.
struct HornReport : geofile::EvaluatedFile {
  std::vector<Warning> warnings;
};

// The report on an evaluated file: its design checks added.
HornReport report_on(geofile::EvaluatedFile evaluated);

}  // namespace report
