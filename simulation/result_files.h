// The result files: summary.json, s11.csv and pattern_<GHz>.csv, then their plots.
#pragma once

#include <string>

#include "simulation/model_summary.h"
#include "simulation/results.h"

namespace simulation {

enum class ResultFilesStatus {
  ok,
  unwritable,     // `detail`: the first file that could not be written
  chart_refused,  // `detail`: why a plot could not be drawn
};

struct ResultFiles {
  ResultFilesStatus status = ResultFilesStatus::ok;
  std::string detail;
};

// The files in the model's folder.
ResultFiles write_result_files(const ModelSummary& model, const Simulation& simulation);

}  // namespace simulation
