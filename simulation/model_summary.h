// What the result files and lines say of the model: its folder and its solver's figures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

#include "simulation/modes_solution.h"
#include "simulation/prepare_model.h"

namespace simulation {

// The openEMS model that gave the results.
struct FdtdModel {
  std::uint64_t cells = 0;
  std::uint64_t timesteps = 0;
  std::string grid = "cylindrical";  // or "cartesian quarter", "cartesian full"
};

struct ModelSummary {
  std::filesystem::path folder;
  std::variant<FdtdModel, ModesModel> solver;
};

ModelSummary model_summary(const WrittenModel& model);

}  // namespace simulation
