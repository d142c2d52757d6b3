#pragma once

#include <filesystem>
#include <string>

#include "horn/body/body.h"

namespace report {

// The horn's metal as one solid (its half-section revolved through 360 degrees), in
// millimetres whatever the file's unit. An empty message means the file was written.
std::string write_step_file(const std::filesystem::path& path, const body::HornBody& body);
std::string write_stl_file(const std::filesystem::path& path, const body::HornBody& body,
                           double chordal_tolerance_mm);

}  // namespace report
