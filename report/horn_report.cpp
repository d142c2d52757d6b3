/*
 * Builds the report from an evaluated file and reduces the outcome of a run to one exit status.
 */
#include "report/horn_report.h"

#include <utility>

#include "common/exit_status/exit_status.h"
#include "report/body_checks.h"

namespace report {

HornReport report_on(geometry_reader::EvaluatedFile evaluated) {
  // The file moves into the base part, so the horn is read from report from here on.
  HornReport report{std::move(evaluated), {}, {}};
  report.body = body::build_body(report.horn);
  report.warnings = check_design(report.horn);
  // Reads the finished body, so build_body has to come first.
  for (Warning& warning : check_body(report.body, report.horn)) {
    report.warnings.push_back(std::move(warning));
  }
  return report;
}

int exit_status(geometry_reader::LoadStatus status, bool horn_built, bool outputs_written,
                bool has_warnings, bool strict) {
  if (status != geometry_reader::LoadStatus::ok || !horn_built || !outputs_written) {
    return exit_status::failure;
  }
  if (strict && has_warnings) return exit_status::not_met;
  return exit_status::ok;
}

}  // namespace report
