// The horn solved by mode matching: the request, the mode count used and the results.
#pragma once

#include <string>
#include <vector>

#include "horn/body/body.h"
#include "simulation/results.h"
#include "solvers/modes/analysis.h"
#include "solvers/modes/radiation.h"

namespace simulation {

// S11 at this many evenly spaced frequencies, both edges included.
inline constexpr int default_modes_points = 201;
// Patterns at this many evenly spaced frequencies, both edges included, for the band's figures.
inline constexpr int default_band_patterns = 21;
inline constexpr modes::ApertureReflection default_aperture_load =
    modes::ApertureReflection::flanged;

// The aperture's load by its name on the command line and in summary.json.
std::string aperture_load_name(modes::ApertureReflection load);

struct ModesRequest {
  double band_min_hz = 0;
  double band_max_hz = 0;
  std::vector<double> pattern_frequencies_hz;
  int points = default_modes_points;
  modes::ApertureReflection aperture = default_aperture_load;
  int threads = 1;       // frequencies solved side by side
  bool outside = false;  // the patterns with the currents the aperture drives on the outside
  double s11_interpolation = modes::SweepRequest{}.s11_interpolation;  // 0: every point solved
  // Hears of each frequency solved, one call at a time, from the threads that solve them.
  modes::ProgressReport report{};
  int band_patterns = 0;  // evenly spaced across the band, both edges included; 0 or at least 2
  int most_modes = modes::ConvergenceSettings{}.most;  // the largest count the rule tries
};

// The mode count the solution used.
struct ModesModel {
  int modes_in_widest_bore = 0;
  bool converged = false;       // else the count stopped at the rule's largest
  std::vector<int> bore_modes;  // in each bore at that count, the input waveguide first
  std::vector<int> slot_modes;  // in each section's slot
  modes::ApertureReflection aperture = default_aperture_load;
  bool outside = false;          // the patterns include the currents on the horn's outside
  double aperture_radius_m = 0;  // the last bore's
  // The smaller count the patterns were extrapolated from, with this one, to an endless count;
  // 0: the patterns are the count's own.
  int patterns_extrapolated_from = 0;
  // The band's points whose S11 was solved; the others lie within s11_interpolation of a rational
  // fit of those (all solved: the fit was not needed).
  int s11_solved = 0;
  double s11_interpolation = modes::SweepRequest{}.s11_interpolation;
};

struct ModesSolution {
  ModesModel model;
  Simulation simulation;  // no timesteps or energy; status refused with `detail` on a refusal
};

// S11 across the band and the patterns, at the mode count the solver's convergence rule chooses.
ModesSolution solve_modes(const body::HornBody& horn, const ModesRequest& request);

}  // namespace simulation
