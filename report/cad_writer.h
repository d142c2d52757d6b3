#pragma once

#include <filesystem>
#include <string>

#include "horn/body/body.h"

namespace report {

// Why a CAD file of the horn was not written.
enum class CadFileStatus {
  ok,             // the file was written
  no_solid,       // the metal's half-section does not revolve into one valid closed solid
  bad_tolerance,  // the STL chordal tolerance is not a positive finite length
  not_written,    // the solid could not be translated, meshed or written to the file
  too_large,      // the solid or its mesh would pass its limit of corners or facets
};

struct CadFileResult {
  CadFileStatus status = CadFileStatus::ok;
  std::string detail;  // says what failed and where; empty when ok

  bool ok() const { return status == CadFileStatus::ok; }
};

// The horn's metal as one solid (its half-section revolved through 360 degrees), in
// millimetres whatever the file's unit.
CadFileResult write_step_file(const std::filesystem::path& path, const body::HornBody& body);
CadFileResult write_stl_file(const std::filesystem::path& path, const body::HornBody& body,
                             double chordal_tolerance_mm);

}  // namespace report
