#include <cmath>

#include "solvers/fullwave/engine.h"

namespace fullwave {

// The decay rate by least squares over the reports in the last half of the run so far: the
// fields ring down exponentially once the pulse has left, so the energy in dB falls linearly.
std::uint64_t steps_to_reach(const std::vector<EngineProgress>& reports, double target_db) {
  if (reports.empty()) return 0;
  const EngineProgress& last = reports.back();
  if (last.energy_db <= target_db) return last.timestep;
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const EngineProgress& report : reports) {
    if (2 * report.timestep < last.timestep) continue;
    const double x = static_cast<double>(report.timestep);
    n += 1;
    sx += x;
    sy += report.energy_db;
    sxx += x * x;
    sxy += x * report.energy_db;
  }
  const double spread = n * sxx - sx * sx;
  if (n < 2 || !(spread > 0)) return 0;
  const double slope = (n * sxy - sx * sy) / spread;  // dB a step
  if (!(slope < 0)) return 0;
  const double more = (target_db - last.energy_db) / slope;
  // Two significant figures, rounded up.
  const double total = static_cast<double>(last.timestep) + more;
  const double unit = std::pow(10.0, std::floor(std::log10(total)) - 1);
  return static_cast<std::uint64_t>(std::ceil(total / unit - 1e-9) * unit);  // no float dust
}

}  // namespace fullwave
