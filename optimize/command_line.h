// corrhorn-optimize's command line: the requirements, the bounds of the search and the run's
// settings, every number finite and checked against what corrhorn accepts before any work.
// Prints nothing; the program prints what it returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "simulation/command_line.h"

namespace optimize {

// One beam target at most.
enum class BeamTarget {
  none,
  gain,        // within gain_tolerance_db of gain_dbi at the band's centre
  gain_range,  // between gain_min_dbi and gain_max_dbi at every pattern frequency
  beamwidth,   // -10 dB beamwidth (mean of the E and H planes) at the band's centre
  taper,       // edge taper taper_db at taper_angle_deg off axis at every pattern frequency
};

inline constexpr double gain_tolerance_db = 0.5;
// A beamwidth within this fraction of the target meets it.
inline constexpr double beamwidth_tolerance = 0.05;
// An edge taper within this many dB of the target meets it.
inline constexpr double taper_tolerance_db = 1.0;

struct Requirements {
  double band_min_hz = 0;
  double band_max_hz = 0;
  BeamTarget beam = BeamTarget::none;
  double gain_dbi = 0;
  double gain_min_dbi = 0;
  double gain_max_dbi = 0;
  double beamwidth_deg = 0;
  double taper_db = 0;
  double taper_angle_deg = 0;
  std::optional<double> s11_db;          // worst in band; without it the match is minimised
  std::optional<double> cross_polar_db;  // worst 45-degree-plane peak over the pattern frequencies
  // Hard limits on the horn, in the length unit.
  std::optional<double> max_length;
  std::optional<double> max_aperture;

  double centre_hz() const { return (band_min_hz + band_max_hz) / 2; }
};

struct Interval {
  double min = 0;
  double max = 0;
};

// What the search varies, each answer of corrhorn's dialogue; min == max fixes it.
struct Bounds {
  std::int32_t unit_choice = 3;  // a row of design::length_units
  Interval waveguide_radius;     // length unit
  Interval frequency_ghz;
  // Given: the ridge thickness (length unit). Else the ridge is this fraction of the pitch.
  std::optional<double> ridge;
  Interval ridge_fraction;
  Interval flare_deg;
  Interval aperture_wl;   // aperture radius in design wavelengths
  Interval corrugations;  // per wavelength, whole numbers
};

struct Budget {
  std::optional<int> evaluations;
  std::optional<double> seconds;
};

inline constexpr int default_budget_evaluations = 160;
// The most designs one run solves, a time budget too: about a kilobyte each in memory and a
// line of candidates.csv.
inline constexpr int most_budget_evaluations = 100000;

struct Options {
  Requirements requirements;
  Bounds bounds;
  Budget budget;
  unsigned seed = 1;
  std::optional<int> threads;  // given; else one per core
  bool verify = false;
  fullwave::MeshQuality verify_mesh = fullwave::MeshQuality::normal;  // the engine's, for verify
  std::filesystem::path folder;
  std::vector<std::string> arguments;  // as given, after the program's name
};

// ok, answered (help or version in `text`) or wrong (what was wrong in `text`), as
// corrhorn-simulate's.
using simulation::CommandLineStatus;

struct CommandLine {
  CommandLineStatus status = CommandLineStatus::ok;
  std::string text;
  Options options;
};

CommandLine parse_command_line(int argc, const char* const* argv);

// The smallest gain of corrhorn's gain tables, in dBi: a horn gives at least this much.
double least_horn_gain_dbi();

}  // namespace optimize
