// corrhorn-simulate's command line: every option read and checked, every number finite and in
// range, before any work. Prints nothing; the program prints what it returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "solvers/fullwave/model_plan.h"
#include "solvers/modes/analysis.h"

namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace simulation {

// The engine's default thread count.
inline constexpr int default_engine_threads = 2;

// What the command line asks for.
struct Options {
  std::string input;
  bool modes = false;         // --solver modes, else the engine
  std::optional<int> points;  // given: S11 samples across the band
  std::optional<std::pair<double, double>> band_hz;
  std::vector<double> pattern_ghz;  // empty: the default pattern frequencies
  modes::ApertureReflection aperture;
  bool outside = false;
  // Given: mode matching's S11 between the points solved, from a fit checked to this (linear);
  // 0 solves every point.
  std::optional<double> s11_tolerance;
  // The reflector the feed figures are for: its half-angle in degrees, given or from f/D.
  std::optional<double> half_angle_deg;
  std::optional<int> threads;  // given: the engine's, or the frequencies side by side
  fullwave::MeshQuality mesh = fullwave::MeshQuality::normal;
  fullwave::Grid grid = fullwave::Grid::cylindrical;
  bool full = false;
  std::uint64_t timesteps = 0;  // 0: derived from the model's size
  bool keep = false;
  bool dry_run = false;
  std::filesystem::path folder;
  std::vector<std::string> arguments;  // as given, after the program's name
};

enum class CommandLineStatus {
  ok,
  answered,  // `text` holds the help or the version, for standard output
  wrong,     // `text` says what was wrong
};

struct CommandLine {
  CommandLineStatus status = CommandLineStatus::ok;
  std::string text;
  Options options;
};

CommandLine parse_command_line(int argc, const char* const* argv);

// A command line run through a CLI11 application, as every companion tool reads its own: the help
// or the version (answered), CLI11's complaint with a pointer to --help (wrong), or ok and no text.
struct ParsedArguments {
  CommandLineStatus status = CommandLineStatus::ok;
  std::string text;
};
ParsedArguments parse_arguments(CLI::App& app, int argc, const char* const* argv);

// The names the command line gives the mesh densities and grids.
std::string mesh_name(fullwave::MeshQuality mesh);
// --mesh's transformer: a density by its name, in any case; any other name is refused with the
// names it may be.
CLI::Validator mesh_by_name();
std::string grid_name(fullwave::Grid grid);

}  // namespace simulation
