/*
 * Ranks the outcomes of a run: a failure outweighs warnings, and warnings count only under strict.
 */
#include "report/exit_status.h"

namespace report {

int exit_status(geofile::LoadStatus status, bool outputs_written, bool has_warnings, bool strict) {
  if (status != geofile::LoadStatus::ok || !outputs_written) return exit_failure;
  if (strict && has_warnings) return exit_warnings;
  return exit_ok;
}

}  // namespace report
