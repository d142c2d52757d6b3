#pragma once

// corrhorn-simulate's stages: the horn as the simulation's body, the band, the model written,
// the engine run with its results or the mode-matching solution, and the report of those
// results.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "horn/body/body.h"
#include "solvers/fullwave/fullwave.h"

namespace simulation {

// The default band: the design frequency plus and minus this fraction.
inline constexpr double default_band_fraction = 0.15;
// A band reaching below the TE11 cutoff starts this factor above it instead.
inline constexpr double cutoff_margin = 1.03;

enum class BandStatus {
  ok,
  raised,               // the lower edge moved up to just above the cutoff; `note` says so
  design_below_cutoff,  // the design frequency is at or below the cutoff; `note` names both
  empty,                // nothing of the band lies above the cutoff, or it is not ordered
};

struct Band {
  BandStatus status = BandStatus::ok;
  double min_hz = 0;
  double max_hz = 0;
  std::string note;
};

// The band to simulate: `requested` (Hz) or the default around the design frequency, kept above
// the input waveguide's TE11 cutoff.
Band choose_band(double design_hz, double cutoff_hz,
                 std::optional<std::pair<double, double>> requested);

// Pattern frequencies by default: the design frequency and the band's edges.
std::vector<double> default_pattern_frequencies(double design_hz, const Band& band);

// The model planned, sized and written to `folder`/model.xml.
enum class PrepareStatus {
  ok,
  plan_failed,  // `detail` from the planner
  too_big,      // `detail` with the memory figures
  unwritable,   // the folder or the model file could not be written
};

struct Prepared {
  PrepareStatus status = PrepareStatus::ok;
  std::string detail;
  fullwave::ModelPlan plan;
  fullwave::SizeEstimate size;
  std::filesystem::path folder;
};

Prepared prepare_model(const fullwave::BodyOfRevolution& body,
                       const fullwave::ModelOptions& options, const std::filesystem::path& folder);

// The output folder made with its parents; empty, or the sentence saying why it could not be.
std::string create_folder(const std::filesystem::path& folder);

// What a pattern frequency's far field gives.
struct PatternFigures {
  double frequency_hz = 0;
  double directivity_dbi = 0;
  double beamwidth_3db_e_deg = 0;
  double beamwidth_3db_h_deg = 0;
  double beamwidth_10db_e_deg = 0;
  double beamwidth_10db_h_deg = 0;
  double cross_polar_peak_db = 0;  // in the 45-degree plane, below the co-polar peak
  double aperture_efficiency = 0;
  // Power through the far-field box over the power the port accepts: 1 for perfect metal once
  // the fields have settled. Not a number where the solver has no such figure.
  double radiated_over_accepted = std::numeric_limits<double>::quiet_NaN();
  pattern::PatternCut e_plane;   // phi = 0: E along x
  pattern::PatternCut h_plane;   // phi = 90 degrees
  pattern::PatternCut diagonal;  // phi = 45 degrees
};

struct S11Point {
  double frequency_hz = 0;
  double s11_db = 0;
};

enum class SimulationStatus {
  ok,
  engine_failed,       // missing, not started, failed or an error in its log: `detail`
  stopped,             // a stop was asked for; `detail` says what is missing
  results_unreadable,  // the engine's dumps could not be read: `detail`
  refused,             // the mode-matching solver refused the horn or the request: `detail`
};

struct Simulation {
  SimulationStatus status = SimulationStatus::ok;
  std::string detail;
  double wall_seconds = 0;
  std::vector<fullwave::EngineProgress> energy_reports;  // the engine's reports, in order
  std::vector<S11Point> s11;
  std::vector<PatternFigures> patterns;
};

struct RunSettings {
  int threads = 2;
  bool keep_dumps = false;  // else the engine's field dumps are removed once read
  const std::atomic<bool>* stop = nullptr;
  std::function<void(const fullwave::EngineProgress&)> on_progress;
};

// The engine's last report (a zero one before the first): its step and its energy against
// the peak.
inline fullwave::EngineProgress last_report(const Simulation& simulation) {
  return simulation.energy_reports.empty() ? fullwave::EngineProgress{}
                                           : simulation.energy_reports.back();
}

// Runs the engine on a prepared model and reads the port's match and the far fields.
Simulation run_simulation(const Prepared& model, double aperture_radius_mm,
                          const RunSettings& settings);

// The mode-matching solution across the band: S11 at `points` evenly spaced frequencies, both
// edges included, and the patterns, at the mode count its convergence rule chooses.
inline constexpr int default_modes_points = 201;

// How the aperture reflects the modes back into the last bore.
enum class ApertureLoad {
  free_space,  // each mode on its own meets free space's wave impedance
  flanged,     // the modes couple through the admittance of the half space before a metal plane
};
inline constexpr ApertureLoad default_aperture_load = ApertureLoad::flanged;

// Its name on the command line and in summary.json.
std::string aperture_load_name(ApertureLoad load);

struct ModesRequest {
  double band_min_hz = 0;
  double band_max_hz = 0;
  std::vector<double> pattern_frequencies_hz;
  int points = default_modes_points;
  ApertureLoad aperture = default_aperture_load;
  int threads = 1;       // frequencies solved side by side
  bool outside = false;  // the patterns with the currents the aperture drives on the outside
};

// The mode count the solution used.
struct ModesModel {
  int modes_in_widest_bore = 0;
  bool converged = false;       // else the count stopped at the rule's largest
  std::vector<int> bore_modes;  // in each bore at that count, the input waveguide first
  std::vector<int> slot_modes;  // in each section's slot
  ApertureLoad aperture = default_aperture_load;
  bool outside = false;          // the patterns include the currents on the horn's outside
  double aperture_radius_m = 0;  // the last bore's
};

struct ModesSolution {
  ModesModel model;
  Simulation simulation;  // no timesteps or energy; status refused with `detail` on a refusal
};

ModesSolution solve_modes(const body::HornBody& horn, const ModesRequest& request);

// The openEMS model that gave the results.
struct FdtdModel {
  std::uint64_t cells = 0;
  std::uint64_t timesteps = 0;
  std::string grid = "cylindrical";  // or "cartesian quarter", "cartesian full"
};

// What the result files and lines say of the model: its folder and its solver's figures.
struct ModelSummary {
  std::filesystem::path folder;
  std::variant<FdtdModel, ModesModel> solver;
};

ModelSummary model_summary(const Prepared& model);

// summary.json, s11.csv and pattern_<GHz>.csv in the model's folder, then their plots; empty,
// or the first file that could not be written.
std::string write_result_files(const ModelSummary& model, const Simulation& simulation);

// s11.svg and .png (S11 in dB against frequency) and pattern_<GHz>.svg and .png (co- and
// cross-polar levels of the E, H and 45-degree planes against angle) in `folder`; empty, or the
// first file that could not be written (or why a chart could not be drawn).
std::string write_result_plots(const std::filesystem::path& folder, const Simulation& simulation);

// The size of the model (and its estimated time) as printed before a run.
void write_size_lines(std::ostream& out, const Prepared& model);
// The results as printed after a run, the model they came from first.
void write_result_lines(std::ostream& out, const ModelSummary& model, const Simulation& simulation,
                        double design_hz);

// Energy still above this at the last report: the fixed run ended before the fields settled.
inline constexpr double settled_energy_db = -30;
// The level a longer run suggested in that case should reach.
inline constexpr double suggested_energy_db = -40;

// Exit statuses of corrhorn-simulate.
inline constexpr int exit_ok = 0;
inline constexpr int exit_failure = 1;        // a file, the horn, the band or the solver failed
inline constexpr int exit_usage = 2;          // the command line was wrong
inline constexpr int exit_interrupted = 130;  // stopped by Ctrl-C

}  // namespace simulation
