#include "simulation/prepare_model.h"
#include "solvers/fullwave/model_xml.h"

#include <fstream>
#include <system_error>

#include "simulation/model_summary.h"

namespace simulation {

FolderCreation create_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    return {FolderStatus::not_created,
            folder.string() + ": cannot create the folder: " + error.message()};
  return {};
}

WrittenModel prepare_model(const fullwave::BodyOfRevolution& body,
                           const fullwave::ModelOptions& options,
                           const std::filesystem::path& folder) {
  WrittenModel model;
  model.folder = folder;
  fullwave::PlanResult planned = fullwave::plan_model(body, options);
  if (planned.status != fullwave::PlanStatus::ok) {
    model.status = PrepareStatus::plan_failed;
    model.detail = planned.detail;
    return model;
  }
  model.plan = std::move(planned.plan);
  model.size = fullwave::estimate_size(model.plan);
  if (fullwave::MemoryCheck memory = fullwave::check_memory(model.size);
      memory.status != fullwave::MemoryStatus::ok) {
    model.status = PrepareStatus::too_big;
    model.detail = std::move(memory.detail);
    return model;
  }
  if (FolderCreation created = create_folder(folder); created.status != FolderStatus::ok) {
    model.status = PrepareStatus::unwritable;
    model.detail = std::move(created.detail);
    return model;
  }
  const std::filesystem::path file = folder / "model.xml";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << fullwave::model_xml(model.plan);
  if (out) out.close();
  if (!out) {
    model.status = PrepareStatus::unwritable;
    model.detail = file.string() + ": cannot write the model";
  }
  return model;
}

ModelSummary model_summary(const WrittenModel& model) {
  const fullwave::ModelPlan& plan = model.plan;
  const char* grid = plan.grid == fullwave::Grid::cylindrical       ? "cylindrical"
                     : plan.symmetry == fullwave::Symmetry::quarter ? "cartesian quarter"
                                                                    : "cartesian full";
  return {model.folder, FdtdModel{model.size.cells, plan.timesteps, grid}};
}

}  // namespace simulation
