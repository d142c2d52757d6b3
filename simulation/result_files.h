// The result files: s11.csv, band.csv, pattern_<GHz>GHz.csv, far_field_<GHz>GHz.csv and
// summary.json, then their plots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simulation/model_summary.h"
#include "simulation/results.h"

namespace simulation {

inline constexpr std::string_view summary_file_name = "summary.json";

enum class ResultFilesStatus {
  ok,
  unwritable,     // `detail`: the first file that failed, as "<file>: cannot write the file:
                  // <the system's reason>"
  chart_refused,  // `detail`: why a plot could not be drawn
};

struct ResultFiles {
  ResultFilesStatus status = ResultFilesStatus::ok;
  std::string detail;
};

// The files in the model's folder, each whole or not at all; summary.json after the CSV files,
// so that a folder holding it holds every one of them.
ResultFiles write_result_files(const ModelSummary& model, const Simulation& simulation);

// The pattern files' names without their extension, one for each frequency: "pattern_10GHz" for
// 10.000015 GHz, the frequency in GHz to three decimals with trailing zeros dropped, and more
// decimals where distinct frequencies would share a name ("pattern_10GHz" and
// "pattern_10.0000001GHz"); equal frequencies share one.
std::vector<std::string> pattern_stems(const std::vector<double>& frequencies_hz);
std::vector<std::string> pattern_stems(const Simulation& simulation);

// The far-field file of the pattern file named `pattern_stem`: "far_field_10GHz.csv" for
// "pattern_10GHz" (far_field_file.h).
std::string far_field_file_name(const std::string& pattern_stem);

// Whether `name` is one of the result files or their plots, of any pattern frequency.
bool result_file_name(std::string_view name);

}  // namespace simulation
