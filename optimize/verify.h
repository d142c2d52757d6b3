// The chosen horn checked by the full-wave engine: corrhorn-simulate's openEMS run on its
// geometry file in a scratch folder, and both solvers' figures printed side by side.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "optimize/command_line.h"
#include "simulation/results.h"
#include "solvers/fullwave/engine.h"

namespace optimize {

struct Verification {
  bool ok = false;
  std::string detail;  // why the engine gave no results
  simulation::Simulation engine;
};

// The engine run with corrhorn-simulate's defaults on `geometry_file` over the band, with
// patterns at its edges and centre, on `mesh`, on `threads` engine threads.
Verification verify(const std::filesystem::path& geometry_file, const Requirements& requirements,
                    fullwave::MeshQuality mesh, int threads, const std::atomic<bool>* stop,
                    const std::function<void(const fullwave::EngineProgress&)>& on_progress);

// Worst S11, then gain, -10 dB beamwidths and cross-polar peak at each pattern frequency: one
// line each, mode matching beside the engine.
void write_comparison_lines(std::ostream& out, const simulation::Simulation& modes,
                            const simulation::Simulation& engine);

}  // namespace optimize
