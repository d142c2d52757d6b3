/*
 * Takes a body of revolution through planning, sizing, the folder's check and clearing, and the
 * writing of the model file, and returns at the first step that fails with its status and detail.
 * Planning and the memory check come before the folder is touched, so a model that cannot be run
 * leaves an earlier run's files in place. A second function reduces the written model to the grid,
 * cell and timestep figures that the result files report.
 */
#include "simulation/prepare_model.h"

#include "common/file_output/file_output.h"
#include "simulation/model_summary.h"
#include "simulation/output_folder.h"
#include "solvers/fullwave/model_xml.h"

namespace simulation {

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
  // The size is read from the plan's new place, as `planned.plan` has just been moved from. Plan
  // and size stay filled in when the model turns out too big.
  model.size = fullwave::estimate_size(model.plan);
  if (fullwave::MemoryCheck memory = fullwave::check_memory(model.size);
      memory.status != fullwave::MemoryStatus::ok) {
    model.status = PrepareStatus::too_big;
    model.detail = std::move(memory.detail);
    return model;
  }
  // The check must pass before open_folder runs, which would delete recognised files even beside a
  // foreign one.
  if (FolderCheck checked = check_folder(folder); checked.status != FolderStatus::ok) {
    model.status = PrepareStatus::unwritable;
    model.detail = std::move(checked.detail);
    return model;
  }
  FolderCheck opened = open_folder(folder);
  // Copied before the status is tested, so a clearing that stopped halfway still reports what it
  // removed.
  model.removed_files = opened.removed;
  if (opened.status != FolderStatus::ok) {
    model.status = PrepareStatus::unwritable;
    model.detail = std::move(opened.detail);
    return model;
  }
  if (file_output::FileWrite written = file_output::write_file(
          folder / model_file_name,
          [&](std::ostream& out) { out << fullwave::model_xml(model.plan); });
      !written.ok()) {
    model.status = PrepareStatus::unwritable;
    model.detail = std::move(written.detail);
  }
  return model;
}

ModelSummary model_summary(const WrittenModel& model) {
  const fullwave::ModelPlan& plan = model.plan;
  // The symmetry matters only when the grid is not cylindrical.
  const char* grid = plan.grid == fullwave::Grid::cylindrical       ? "cylindrical"
                     : plan.symmetry == fullwave::Symmetry::quarter ? "cartesian quarter"
                                                                    : "cartesian full";
  FdtdModel fdtd{model.size.cells, plan.timesteps, grid, {}};
  for (int axis = 0; axis < 3; ++axis) fdtd.mesh_lines[axis] = plan.lines[axis].size();
  return {model.folder, fdtd, {}};
}

}  // namespace simulation
