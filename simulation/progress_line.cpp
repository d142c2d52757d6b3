#include "simulation/progress_line.h"

#include <algorithm>

#include "common/number_text/number_text.h"

namespace simulation {

std::string progress_text(const fullwave::EngineProgress& progress, bool bar, int width) {
  const double done = progress.timesteps == 0
                          ? 0
                          : std::min(1.0, static_cast<double>(progress.timestep) /
                                              static_cast<double>(progress.timesteps));
  const std::string left =
      done > 0 ? number_text::fixed(progress.elapsed_s * (1 - done) / done, 0) + " s left"
               : "time left unknown";
  std::string text = "step " + std::to_string(progress.timestep) + " of " +
                     std::to_string(progress.timesteps) + ", energy " +
                     number_text::fixed(progress.energy_db, 1) + " dB, " + left;
  if (!bar) return text;
  const int filled = static_cast<int>(done * width);
  return "[" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(width - filled), '.') + "] " +
         number_text::fixed(100 * done, 0) + " % " + text;
}

}  // namespace simulation
