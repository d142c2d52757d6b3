#include <algorithm>
#include <cmath>
#include <limits>

#include "solvers/fullwave/mesh_lines.h"

namespace fullwave {

namespace {

// Fixed lines closer than `merge_below` become their mean.
std::vector<double> merged(std::vector<double> lines, double merge_below) {
  std::sort(lines.begin(), lines.end());
  std::vector<double> out;
  std::size_t i = 0;
  while (i < lines.size()) {
    std::size_t j = i + 1;
    double sum = lines[i];
    while (j < lines.size() && lines[j] - lines[j - 1] < merge_below) sum += lines[j++];
    out.push_back(sum / static_cast<double>(j - i));
    i = j;
  }
  return out;
}

}  // namespace

// The step allowed at x grows by (growth - 1) per unit distance from each fixed line, starting
// at the line's own narrowest neighbouring gap; each gap between fixed lines is split where the
// integral of 1/step is evenly divided, so the grading is smooth and every fixed line kept.
std::vector<double> smooth_mesh_lines(std::vector<double> fixed, double max_step, double growth,
                                      double merge_below) {
  const std::vector<double> lines = merged(std::move(fixed), merge_below);
  if (lines.size() < 2) return lines;
  std::vector<double> start_step(lines.size(), max_step);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) start_step[i] = std::min(start_step[i], lines[i] - lines[i - 1]);
    if (i + 1 < lines.size()) start_step[i] = std::min(start_step[i], lines[i + 1] - lines[i]);
  }
  // A line farther than `reach` from x allows more than max_step there, so only the lines within
  // reach of a gap's ends shape it: the work grows with the lines, not with their square.
  const double reach =
      growth > 1.0 ? 1.001 * max_step / (growth - 1.0) : std::numeric_limits<double>::infinity();
  std::size_t near_first = 0, near_end = 0;  // the lines within reach of the gap
  auto step_at = [&](double x) {
    double step = max_step;
    for (std::size_t i = near_first; i < near_end; ++i)
      step = std::min(step, start_step[i] + (growth - 1.0) * std::abs(x - lines[i]));
    return step;
  };
  constexpr int samples = 200;
  std::vector<double> out{lines.front()};
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const double a = lines[i];
    near_first = static_cast<std::size_t>(std::lower_bound(lines.begin(), lines.end(), a - reach) -
                                          lines.begin());
    near_end = static_cast<std::size_t>(
        std::upper_bound(lines.begin(), lines.end(), lines[i + 1] + reach) - lines.begin());
    const double h = (lines[i + 1] - a) / samples;
    std::vector<double> cumulative(samples + 1, 0.0);
    for (int s = 0; s < samples; ++s)
      cumulative[s + 1] = cumulative[s] + h / step_at(a + (s + 0.5) * h);
    const int cells = std::max(1, static_cast<int>(std::ceil(cumulative.back() - 1e-9)));
    for (int c = 1; c < cells; ++c) {
      const double target = cumulative.back() * c / cells;
      const auto it = std::lower_bound(cumulative.begin(), cumulative.end(), target);
      const auto s = static_cast<int>(it - cumulative.begin());
      const double fraction = (target - cumulative[s - 1]) / (cumulative[s] - cumulative[s - 1]);
      out.push_back(a + (s - 1 + fraction) * h);
    }
    out.push_back(lines[i + 1]);
  }
  return out;
}

}  // namespace fullwave
