/*
 * Writes the horn's metal as a STEP or STL file by turning its half-section into a solid and
 * handing that to the CAD library. Both writers make the solid anew and stop if that fails, so a
 * failure of the solid and a failure of the writing get different statuses.
 */
#include "report/cad_writer.h"

#include <utility>
#include <vector>

#include "horn/cad/cad.h"

namespace report {
namespace {

cad::MadeSolid solid_of(const body::HornBody& body) {
  std::vector<cad::ProfilePoint> profile;
  profile.reserve(body.metal.size());
  for (const body::Point& p : body.metal) {
    // The profile takes the axial coordinate first and the radius second, both scaled to
    // millimetres here, so the writers need no unit.
    profile.push_back({p.z * body.mm_per_unit, p.r * body.mm_per_unit});
  }
  return cad::make_solid(profile);
}

// A writer's outcome told in the report's terms; the solid was made before it.
CadFileResult written(cad::Outcome outcome) {
  if (outcome.ok()) return {};
  // The default covers every failure other than the two singled out below.
  CadFileStatus status = CadFileStatus::not_written;
  if (outcome.status == cad::Status::bad_tolerance) status = CadFileStatus::bad_tolerance;
  if (outcome.status == cad::Status::too_large) status = CadFileStatus::too_large;
  return {status, std::move(outcome.detail)};
}

// The solid's failure told in the report's terms.
CadFileResult unmade(cad::Outcome outcome) {
  const CadFileStatus status =
      outcome.status == cad::Status::too_large ? CadFileStatus::too_large : CadFileStatus::no_solid;
  return {status, std::move(outcome.detail)};
}

}  // namespace

CadFileResult write_step_file(const std::filesystem::path& path, const body::HornBody& body) {
  cad::MadeSolid made = solid_of(body);
  if (!made.outcome.ok()) return unmade(std::move(made.outcome));
  return written(cad::write_step(path, made.solid));
}

CadFileResult write_stl_file(const std::filesystem::path& path, const body::HornBody& body,
                             double chordal_tolerance_mm) {
  cad::MadeSolid made = solid_of(body);
  // The solid comes before the tolerance is looked at, so when both are bad the solid's failure is
  // the one reported.
  if (!made.outcome.ok()) return unmade(std::move(made.outcome));
  return written(cad::write_stl(path, made.solid, chordal_tolerance_mm));
}

}  // namespace report
