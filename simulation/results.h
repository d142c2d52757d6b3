// What a simulation gives, by either solver: S11 across the band and the pattern figures.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "solvers/feed/feed.h"
#include "solvers/fullwave/engine.h"
#include "solvers/pattern/figures.h"

namespace simulation {

struct S11Point {
  double frequency_hz = 0;
  double s11_db = 0;
};

// A pattern frequency's figures, with the engine's check of its own power balance.
struct SimulatedPattern {
  pattern::PatternFigures figures;
  // Power through the far-field box over the power the port accepts: 1 for perfect metal once
  // the fields have settled. Not a number where the solver has no such figure.
  double radiated_over_accepted = std::numeric_limits<double>::quiet_NaN();
  // The E- and H-plane patterns, their phase about the aperture's centre, for the feed figures.
  feed::RevolutionPattern far_field;
  // S11 at this very frequency; not a number where the solver has it only between samples.
  double s11_db = std::numeric_limits<double>::quiet_NaN();
};

enum class SimulationStatus {
  ok,
  engine_failed,       // missing, not started, failed or an error in its log: `detail`
  stopped,             // a stop was asked for; `detail` says what is missing
  results_unreadable,  // the engine's dumps could not be read: `detail`
  refused,             // the mode-matching solver refused the request: `detail`
  horn_refused,        // the mode-matching solver cannot solve this horn: `detail` says why
};

struct Simulation {
  SimulationStatus status = SimulationStatus::ok;
  std::string detail;
  double wall_seconds = 0;
  std::vector<fullwave::EngineProgress> energy_reports;  // the engine's reports, in order
  std::vector<S11Point> s11;
  std::vector<SimulatedPattern> patterns;
  // Patterns spread across the band for its figures alone (mode matching); the engine's band
  // figures come from its pattern frequencies.
  std::vector<SimulatedPattern> band_patterns;
};

// The engine's last report (a zero one before the first): its step and its energy against
// the peak.
inline fullwave::EngineProgress last_report(const Simulation& simulation) {
  return simulation.energy_reports.empty() ? fullwave::EngineProgress{}
                                           : simulation.energy_reports.back();
}

}  // namespace simulation
