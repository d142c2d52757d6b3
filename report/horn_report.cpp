#include "report/horn_report.h"

#include <utility>

namespace report {

HornReport report_on(geofile::EvaluatedFile evaluated) {
  HornReport report{std::move(evaluated), {}};
  report.warnings = check_design(report.horn);
  return report;
}

int exit_status(geofile::LoadStatus status, bool outputs_written, bool has_warnings, bool strict) {
  if (status != geofile::LoadStatus::ok || !outputs_written) return exit_failure;
  if (strict && has_warnings) return exit_warnings;
  return exit_ok;
}

}  // namespace report
