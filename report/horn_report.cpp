#include "report/horn_report.h"

#include <utility>

namespace report {

HornReport report_on(geofile::EvaluatedFile evaluated) {
  HornReport report{std::move(evaluated), {}};
  report.warnings = check_design(report.horn);
  return report;
}

}  // namespace report
