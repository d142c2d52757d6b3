#pragma once

#include <filesystem>

#include "horn/cad/cad.h"

namespace cad {

// Creates (or empties) the file at path, so that a path that cannot be written is reported with
// the system's reason before the modeller tries it.
Outcome claim_output_file(const std::filesystem::path& path);

// The outcome of a writer that failed on a path that could be created.
Outcome write_failure(const std::filesystem::path& path);

}  // namespace cad
