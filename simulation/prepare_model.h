// The engine's model planned, sized and written to its output folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "solvers/fullwave/body_of_revolution.h"
#include "solvers/fullwave/model_plan.h"
#include "solvers/fullwave/size_estimate.h"

namespace simulation {

// The engine's model in the output folder.
inline constexpr std::string_view model_file_name = "model.xml";

enum class PrepareStatus {
  ok,
  plan_failed,  // `detail` from the planner
  too_big,      // `detail` with the memory figures
  unwritable,   // `detail`: the folder could not be made, cleared or written, or the model file
                // could not be written
};

// The model as planned and sized, and the folder whose model.xml holds it.
struct WrittenModel {
  PrepareStatus status = PrepareStatus::ok;
  std::string detail;
  fullwave::ModelPlan plan;
  fullwave::SizeEstimate size;
  std::filesystem::path folder;
  int removed_files = 0;  // files of an earlier run removed from the folder
};

// Plans and sizes the model; then checks the folder (output_folder.h), clears it of an earlier
// run and writes the model there.
WrittenModel prepare_model(const fullwave::BodyOfRevolution& body,
                           const fullwave::ModelOptions& options,
                           const std::filesystem::path& folder);

}  // namespace simulation
