#include "report/cad_writer.h"

#include <vector>

#include "horn/cad/cad.h"

namespace report {
namespace {

cad::MadeSolid solid_of(const body::HornBody& body) {
  std::vector<cad::ProfilePoint> profile;
  profile.reserve(body.metal.size());
  for (const body::Point& p : body.metal) {
    profile.push_back({p.z * body.mm_per_unit, p.r * body.mm_per_unit});
  }
  return cad::make_solid(profile);
}

}  // namespace

std::string write_step_file(const std::filesystem::path& path, const body::HornBody& body) {
  const cad::MadeSolid made = solid_of(body);
  if (!made.outcome.ok()) return made.outcome.message;
  return cad::write_step(path, made.solid).message;
}

std::string write_stl_file(const std::filesystem::path& path, const body::HornBody& body,
                           double chordal_tolerance_mm) {
  const cad::MadeSolid made = solid_of(body);
  if (!made.outcome.ok()) return made.outcome.message;
  return cad::write_stl(path, made.solid, chordal_tolerance_mm).message;
}

}  // namespace report
