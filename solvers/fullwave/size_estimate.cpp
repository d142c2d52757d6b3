#include <cmath>
#include <string>

#include "common/number_text/number_text.h"
#include "solvers/fullwave/size_estimate.h"

namespace fullwave {

namespace {

// Fields, update coefficients and the absorbing layers' extra state, per cell, as measured on
// this engine (resident size over cell count of quarter and full models).
constexpr double bytes_per_cell = 110.0;
constexpr double engine_base_bytes = 60e6;
// Cell updates per second on two shared cores, the low end of what was seen.
constexpr double cell_updates_per_second = 60e6;

}  // namespace

SizeEstimate estimate_size(const ModelPlan& plan) {
  SizeEstimate size;
  // The closing line of a cylindrical grid's turn of angles adds no cell.
  size.cells = plan.lines[0].size() * plan.lines[2].size() *
               (plan.lines[1].size() - (plan.grid == Grid::cylindrical ? 1 : 0));
  size.timesteps = plan.timesteps;
  size.memory_bytes = memory_for_cells(static_cast<double>(size.cells));
  size.seconds = static_cast<double>(size.cells) * static_cast<double>(size.timesteps) /
                 cell_updates_per_second;
  return size;
}

double memory_for_cells(double cells) { return engine_base_bytes + bytes_per_cell * cells; }

MemoryCheck check_memory(const SizeEstimate& size, double available_bytes) {
  if (size.memory_bytes <= available_bytes) return {MemoryStatus::ok, {}};
  return {MemoryStatus::too_large,
          "the model needs about " + number_text::fixed(size.memory_bytes / bytes_per_gib, 1) +
              " GiB for " + std::to_string(size.cells) + " cells, more than the " +
              number_text::fixed(available_bytes / bytes_per_gib, 1) + " GiB of this machine"};
}

}  // namespace fullwave
