// The engine's model planned, sized and written to its output folder.
#pragma once

#include <filesystem>
#include <string>

#include "solvers/fullwave/body_of_revolution.h"
#include "solvers/fullwave/model_plan.h"
#include "solvers/fullwave/size_estimate.h"

namespace simulation {

enum class PrepareStatus {
  ok,
  plan_failed,  // `detail` from the planner
  too_big,      // `detail` with the memory figures
  unwritable,   // the folder or the model file could not be written
};

// The model as planned and sized, and the folder whose model.xml holds it.
struct WrittenModel {
  PrepareStatus status = PrepareStatus::ok;
  std::string detail;
  fullwave::ModelPlan plan;
  fullwave::SizeEstimate size;
  std::filesystem::path folder;
};

WrittenModel prepare_model(const fullwave::BodyOfRevolution& body,
                           const fullwave::ModelOptions& options,
                           const std::filesystem::path& folder);

enum class FolderStatus {
  ok,
  not_created,  // `detail`: the folder and why it could not be made
};

struct FolderCreation {
  FolderStatus status = FolderStatus::ok;
  std::string detail;
};

// The output folder made with its parents.
FolderCreation create_folder(const std::filesystem::path& folder);

}  // namespace simulation
