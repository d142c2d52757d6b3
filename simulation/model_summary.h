// What the result files and lines say of the model: its folder and its solver's figures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

#include "simulation/command_line.h"
#include "simulation/modes_solution.h"
#include "simulation/prepare_model.h"

namespace simulation {

// The openEMS model that gave the results.
struct FdtdModel {
  std::uint64_t cells = 0;
  std::uint64_t timesteps = 0;
  std::string grid = "cylindrical";         // or "cartesian quarter", "cartesian full"
  std::uint64_t mesh_lines[3] = {0, 0, 0};  // cylindrical: radius, angle, z; else x, y, z
};

// What produced the results, so that one run's files can be told from another's: the command
// line as read, and what it was resolved to.
struct RunRecord {
  Options options;
  double design_hz = 0;
  double band_min_hz = 0;
  double band_max_hz = 0;
  int threads = 0;  // as used: the engine's, or the frequencies solved side by side
};

struct ModelSummary {
  std::filesystem::path folder;
  std::variant<FdtdModel, ModesModel> solver;
  RunRecord run;
};

ModelSummary model_summary(const WrittenModel& model);

}  // namespace simulation
