#pragma once

// The size of a planned model, and whether this machine can hold it, before the engine runs.

#include <cstdint>
#include <string>

#include "solvers/fullwave/model_plan.h"

namespace fullwave {

struct SizeEstimate {
  std::uint64_t cells = 0;
  std::uint64_t timesteps = 0;
  double memory_bytes = 0;
  double seconds = 0;  // at the throughput assumed for two shared cores
};

inline constexpr double machine_memory_bytes = 24.0 * 1024 * 1024 * 1024;
inline constexpr double bytes_per_gib = 1024.0 * 1024 * 1024;

SizeEstimate estimate_size(const ModelPlan& plan);

// The engine's memory for a model of this many cells; a double, since the count of a model too
// large to make need not fit an integer.
double memory_for_cells(double cells);

enum class MemoryStatus {
  ok,        // the model fits in the memory available
  too_large  // it needs more; the detail gives the figures
};

struct MemoryCheck {
  MemoryStatus status = MemoryStatus::ok;
  std::string detail;  // a sentence with the needed and the available memory, when too large
};

MemoryCheck check_memory(const SizeEstimate& size, double available_bytes = machine_memory_bytes);

}  // namespace fullwave
