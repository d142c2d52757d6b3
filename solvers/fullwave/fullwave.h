#pragma once

// Full-wave simulation of a body of revolution fed by a circular waveguide in its TE11 mode,
// with the openEMS engine run as a child process: the model, its size, the run, the match at
// the port and the radiation pattern.

#include <atomic>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "solvers/pattern/pattern.h"

namespace fullwave {

// A point of the half-section: axial position and radius, millimetres.
struct AxialPoint {
  double z_mm = 0;
  double r_mm = 0;
};

// What the simulation needs of the physical horn. z runs along the axis towards the aperture.
struct BodyOfRevolution {
  std::vector<AxialPoint> metal;   // closed polygon of the metal half-section, r >= 0
  double waveguide_radius_mm = 0;  // input waveguide, fed in its TE11 mode
  double feed_z_mm = 0;            // input end of the waveguide
  double throat_z_mm = 0;          // where the input waveguide ends and the horn begins
  double aperture_z_mm = 0;
  double aperture_radius_mm = 0;
  double design_frequency_hz = 0;
  bool ground_plane = false;  // an endless metal plane in the aperture plane (flange)
};

enum class MeshQuality { coarse, normal, fine, extra_fine };
// The grid of the model. Cylindrical (radius, angle, z) puts every face of a body of revolution
// on a mesh line and needs few angles for the TE11 fields' cos/sin dependence; the Cartesian
// grid staircases the round walls, which widens the guides by a fraction of a cell.
enum class Grid { cylindrical, cartesian };
enum class Symmetry {  // of the Cartesian grid
  quarter,             // x = 0 a perfect electric wall, y = 0 a perfect magnetic wall (E along x)
  full,
};

struct ModelOptions {
  double band_min_hz = 0;
  double band_max_hz = 0;
  std::vector<double> pattern_frequencies_hz;  // far-field frequencies, inside the band
  int port_frequencies = 61;                   // S11 samples across the band
  MeshQuality mesh = MeshQuality::normal;
  Grid grid = Grid::cylindrical;
  Symmetry symmetry = Symmetry::quarter;  // Cartesian grid only
  std::uint64_t timesteps = 0;            // 0: derived from the model
  // Metal to the outer boundary, in wavelengths at the lowest frequency; the engine's horn
  // examples leave about two.
  double clearance_wavelengths = 2.0;
};

// TE11 cutoff of a circular waveguide.
double te11_cutoff_hz(double radius_mm);

// Mesh lines through every fixed line, graded by about `growth` between neighbours (within
// 10 %) and never wider than `max_step`; fixed lines closer than `merge_below` become one.
std::vector<double> smooth_mesh_lines(std::vector<double> fixed, double max_step, double growth,
                                      double merge_below);

struct Box {
  double lo[3] = {0, 0, 0};
  double hi[3] = {0, 0, 0};
};

enum class ReadStatus { ok, unreadable, malformed, empty };

// Every decision about the model, in millimetres and seconds, before any file is written.
struct ModelPlan {
  Grid grid = Grid::cylindrical;
  // x, y, z mesh lines; cylindrical: radius, angle (radians, -pi to pi, the last line closing
  // the circle), z.
  std::vector<double> lines[3];
  std::string boundary[6];                     // xmin, xmax, ymin, ymax, zmin, zmax
  std::vector<std::vector<AxialPoint>> metal;  // polygons as written, grown outwards
  double excitation_f0_hz = 0;
  double excitation_fc_hz = 0;
  double f_max_hz = 0;
  double waveguide_radius_mm = 0;
  double excitation_z_mm = 0;
  double probe_z_mm = 0;                    // middle of three mesh lines the port's dump takes
  double probe_spacing_mm = 0;              // between those lines
  std::vector<double> port_frequencies_hz;  // where S11 is taken, across the band
  Box far_field_box;
  bool far_field_faces[6] = {};  // which faces of the box are recorded
  std::vector<double> pattern_frequencies_hz;
  std::uint64_t timesteps = 0;   // fixed; the energy end criterion never stops the run
  bool timesteps_given = false;  // by the options, not derived from the model
  double timestep_s = 0;         // the estimate the count was derived from
  double simulated_time_s = 0;
  Symmetry symmetry = Symmetry::quarter;
  bool ground_plane = false;
  double aperture_z_mm = 0;
};

enum class PlanStatus {
  ok,
  empty_body,       // no metal polygon
  bad_band,         // band not positive, or upper edge not above the lower
  below_cutoff,     // band reaches below the input waveguide's TE11 cutoff
  pattern_outside,  // a pattern frequency outside the band
};

struct PlanResult {
  PlanStatus status = PlanStatus::ok;
  std::string detail;
  ModelPlan plan;
};

PlanResult plan_model(const BodyOfRevolution& body, const ModelOptions& options);

// The engine's XML model of a plan.
std::string model_xml(const ModelPlan& plan);

// The polygon's metal on a cylindrical grid as boxes in (r, angle, z), each between two
// neighbouring z lines, over the radii where the polygon holds metal at their middle.
std::vector<Box> metal_boxes(const std::vector<AxialPoint>& polygon,
                             const std::vector<double>& z_lines);

// Dump file names the model asks the engine to write: <prefix>_E.h5 for the port,
// <prefix>_<E|H>_<face>.h5 for the far-field box.
inline constexpr const char* port_dump_prefix = "port";
inline constexpr const char* far_field_dump_prefix = "nf2ff";

struct SizeEstimate {
  std::uint64_t cells = 0;
  std::uint64_t timesteps = 0;
  double memory_bytes = 0;
  double seconds = 0;  // at the throughput assumed for two shared cores
};

inline constexpr double machine_memory_bytes = 24.0 * 1024 * 1024 * 1024;

SizeEstimate estimate_size(const ModelPlan& plan);
// Empty when the model fits in `available_bytes`, else a sentence with the figures.
std::string memory_refusal(const SizeEstimate& size, double available_bytes = machine_memory_bytes);

// Engine run.
struct EngineProgress {
  std::uint64_t timestep = 0;
  std::uint64_t timesteps = 0;
  double energy_db = 0;  // energy decay reported by the engine, dB (0 before the first report)
  double elapsed_s = 0;
};

enum class RunStatus {
  ok,
  engine_missing,  // the executable was not found
  cannot_start,    // fork, exec or the log file failed
  engine_failed,   // non-zero exit or killed by a signal we did not send
  error_in_log,    // the engine reported an error and exited 0 anyway
  stopped,         // a stop was requested; the engine was killed
};

struct RunRequest {
  std::filesystem::path folder;  // holds the model; the engine writes here
  std::string model_file = "model.xml";
  std::string engine = "openEMS";  // looked up on PATH unless it holds a '/'
  int threads = 2;
  std::uint64_t timesteps = 0;  // for the progress figures
  const std::atomic<bool>* stop = nullptr;
  std::function<void(const EngineProgress&)> on_progress;
};

struct RunResult {
  RunStatus status = RunStatus::ok;
  std::string detail;
  double wall_seconds = 0;
  std::filesystem::path log;
};

RunResult run_engine(const RunRequest& request);

// The time step at which the energy of the reports' ring-down would reach `target_db`, from
// its rate over the later reports, two significant figures; 0 when it does not decay.
std::uint64_t steps_to_reach(const std::vector<EngineProgress>& reports, double target_db);

// One line of the engine's output: progress figures if it is a progress report.
bool parse_progress_line(const std::string& line, EngineProgress& progress);
// The first line of an engine log that reports an error, or empty.
std::string first_error_line(const std::string& log_text);

// Port.
struct PortSample {
  double frequency_hz = 0;
  std::complex<double> s11;
  // Powers of the whole guide, whatever the symmetry.
  double accepted_power_w = 0;   // mean Poynting flux through the two magnetic planes
  double plane_power_w[2] = {};  // that flux through each plane
  double incident_power_w = 0;   // accepted power over 1 - |S11|^2
  double mode_power_w = 0;       // from the mode amplitudes and the analytic mode norm
};

struct PortResult {
  ReadStatus status = ReadStatus::ok;
  std::string detail;
  std::vector<PortSample> samples;  // at the plan's port frequencies
};

// S11 and powers of the TE11 port from the field dump of its three probe planes.
PortResult port_response(const std::filesystem::path& folder, const ModelPlan& plan);

// Far field.
struct FarFieldGrid {
  double frequency_hz = 0;
  std::vector<double> theta;  // radians
  std::vector<double> phi;    // radians
  // E at 1 m, [theta index][phi index].
  std::vector<std::vector<std::complex<double>>> e_theta;
  std::vector<std::vector<std::complex<double>>> e_phi;
};

struct FarFieldResult {
  ReadStatus status = ReadStatus::ok;
  std::string detail;
  std::vector<FarFieldGrid> grids;  // one per frequency
};

// Far field from the recorded box faces of a finished run, on the grid theta x phi.
FarFieldResult far_field(const std::filesystem::path& folder, const ModelPlan& plan,
                         const std::vector<double>& frequencies_hz,
                         const std::vector<double>& theta, const std::vector<double>& phi,
                         int threads);

// Radiated power (W) from the sphere integral of a grid covering theta 0..theta_max and all
// phi at a uniform step.
double radiated_power(const FarFieldGrid& grid);
// Peak directivity (linear) over the grid against the radiated power.
double peak_directivity(const FarFieldGrid& grid, double radiated_power_w);

// The cut phi0 (angle from -180 to 180 degrees) of a grid whose phi list holds phi0 and
// phi0 + 180 degrees; empty if it does not. Its figures: solvers/pattern/pattern.h.
pattern::PatternCut pattern_cut(const FarFieldGrid& grid, double phi0_deg);

}  // namespace fullwave
