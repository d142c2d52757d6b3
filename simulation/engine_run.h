// The engine run on a written model, with the port's match and the far fields read back.
#pragma once

#include <atomic>
#include <functional>

#include "simulation/prepare_model.h"
#include "simulation/results.h"
#include "solvers/fullwave/engine.h"

namespace simulation {

struct RunSettings {
  int threads = 2;
  bool keep_dumps = false;  // else the engine's field dumps are removed once read, or once a
                            // stop has cut the run short
  const std::atomic<bool>* stop = nullptr;
  std::function<void(const fullwave::EngineProgress&)> on_progress;
};

Simulation run_simulation(const WrittenModel& model, double aperture_radius_mm,
                          const RunSettings& settings);

}  // namespace simulation
