// The output folder's files: the chosen design's parameter and geometry files, every candidate
// and the trade-off front as CSV with the front's chart, and the chosen design solved as
// corrhorn-simulate --solver modes solves it, with its result files and page.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "optimize/candidate.h"
#include "optimize/command_line.h"
#include "simulation/model_summary.h"
#include "simulation/output_folder.h"

namespace optimize {

inline constexpr std::string_view parameter_file_name = "horn.par";
inline constexpr std::string_view geometry_file_name = "horn.geo";
inline constexpr std::string_view candidates_file_name = "candidates.csv";
inline constexpr std::string_view front_file_name = "front.csv";
inline constexpr std::string_view front_chart_stem = "front";

// The folder as this program owns it: the result files and its own files.
simulation::FolderOwner folder_owner();

struct FilesWritten {
  bool ok = true;
  std::string detail;  // the first file that failed and why
};

// candidates.csv's text: a header, then each design's answers, status, figures and how many
// requirements it met.
void write_candidates(std::ostream& out, const std::vector<Candidate>& candidates,
                      const Requirements& requirements);

// horn.par and horn.geo of the chosen answers; candidates.csv; front.csv and front.svg/.png
// with the candidates of `front`.
FilesWritten write_search_files(const std::filesystem::path& folder,
                                const std::vector<Candidate>& candidates,
                                const std::vector<std::size_t>& front, const Answers& chosen,
                                const GeometryWriter& writer, const Requirements& requirements);

// The chosen horn solved at corrhorn-simulate's own density (its S11 points and band
// patterns), with patterns at the band's edges and centre.
struct ChosenSolution {
  bool ok = false;
  std::string detail;
  simulation::ModelSummary summary;
  simulation::Simulation simulation;
  double design_hz = 0;
};

ChosenSolution solve_chosen(const std::filesystem::path& folder, const Requirements& requirements,
                            int threads);

// Its result files and results page, beside horn.geo.
FilesWritten write_chosen_results(const ChosenSolution& chosen);

}  // namespace optimize
