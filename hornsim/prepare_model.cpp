/*
 * Takes a body of revolution to a model.xml on disk, and sums up the result for a report.
 * prepare_model plans, estimates the size, checks the memory, creates the folder and writes,
 * stopping at the first failure with a status and a detail. The folder and file come last, so a
 * refused plan or size creates neither. The plan and size stay in Prepared, where model_summary
 * reads them.
 */
#include <fstream>
#include <system_error>

#include "hornsim/hornsim.h"

namespace hornsim {

std::string create_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder that already exists is no error; an empty string means success.
  if (error) return folder.string() + ": cannot create the folder: " + error.message();
  return {};
}

Prepared prepare_model(const simulate::BodyOfRevolution& body,
                       const simulate::ModelOptions& options, const std::filesystem::path& folder) {
  Prepared model;
  model.folder = folder;
  simulate::PlanResult planned = simulate::plan_model(body, options);
  if (planned.status != simulate::PlanStatus::ok) {
    model.status = PrepareStatus::plan_failed;
    model.detail = planned.detail;
    return model;
  }
  model.plan = std::move(planned.plan);
  model.size = simulate::estimate_size(model.plan);
  if (std::string refusal = simulate::memory_refusal(model.size); !refusal.empty()) {
    model.status = PrepareStatus::too_big;
    model.detail = std::move(refusal);
    return model;
  }
  if (std::string failed = create_folder(folder); !failed.empty()) {
    model.status = PrepareStatus::unwritable;
    model.detail = std::move(failed);
    return model;
  }
  const std::filesystem::path file = folder / "model.xml";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << simulate::model_xml(model.plan);
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still
  // caught by the test below.
  if (out) out.close();
  if (!out) {
    model.status = PrepareStatus::unwritable;
    model.detail = file.string() + ": cannot write the model";
  }
  return model;
}

ModelSummary model_summary(const Prepared& model) {
  const simulate::ModelPlan& plan = model.plan;
  // The symmetry counts only when the grid is not cylindrical.
  const char* grid = plan.grid == simulate::Grid::cylindrical       ? "cylindrical"
                     : plan.symmetry == simulate::Symmetry::quarter ? "cartesian quarter"
                                                                    : "cartesian full";
  return {model.folder, FdtdModel{model.size.cells, plan.timesteps, grid}};
}

}  // namespace hornsim
