// The mode count by convergence of S11 and the peak directivity.
#include <algorithm>
#include <cmath>

#include "solvers/modes/analysis.h"

namespace modes {

Figures figures(const Model& model, double frequency, ApertureReflection reflection) {
  const Response r = respond(model, frequency, reflection);
  const FarField field = far_field(r.aperture, theta_grid(peak_search_step_deg));
  return {r.s11, 10.0 * std::log10(peak_directivity(r.aperture, field))};
}

namespace {

std::vector<int> sizes(const std::vector<std::vector<Mode>>& sets) {
  std::vector<int> counts;
  for (const std::vector<Mode>& set : sets) counts.push_back(static_cast<int>(set.size()));
  return counts;
}

// The last `settled_steps` steps each moved less than the tolerance.
bool settled(const std::vector<ConvergenceStep>& steps, const ConvergenceSettings& settings) {
  const auto wanted = static_cast<std::size_t>(settings.settled_steps);
  if (steps.size() < wanted + 1) return false;
  return std::all_of(steps.end() - settings.settled_steps, steps.end(),
                     [&](const ConvergenceStep& s) {
                       return s.s11_change < settings.tolerance.s11 &&
                              s.directivity_change_db < settings.tolerance.directivity_db;
                     });
}

}  // namespace

int first_count(const Horn& horn, const std::vector<double>& check_frequencies,
                const ConvergenceSettings& settings) {
  if (settings.first > 0) return std::min(settings.first, settings.most);
  double widest = 0.0;
  for (const Bore& bore : horn.bores) widest = std::max(widest, bore.radius);
  double highest = 0.0;
  for (const double f : check_frequencies) highest = std::max(highest, f);
  const auto propagating = guide_modes(Guide{0.0, widest}, wavenumber(highest)).size();
  return std::min(std::max(8, 2 * static_cast<int>(propagating)), settings.most);
}

Convergence converge(const Horn& horn, const std::vector<double>& check_frequencies,
                     const ConvergenceSettings& settings, const ProgressReport& report) {
  Convergence c;
  c.horn_model.check = check_horn(horn, 1);
  if (c.horn_model.check.fault != Fault::none) return c;
  int count = first_count(horn, check_frequencies, settings);
  const int checks = static_cast<int>(check_frequencies.size());
  for (;;) {
    ConvergenceStep step;
    step.modes_in_widest_bore = count;
    if (report) report({true, count, 0, checks});
    c.horn_model = model_horn(horn, count);
    for (const double f : check_frequencies) {
      step.figures.push_back(figures(c.horn_model.model, f, settings.reflection));
      if (report) report({true, count, static_cast<int>(step.figures.size()), checks});
    }
    if (!c.steps.empty()) {
      const std::vector<Figures>& before = c.steps.back().figures;
      for (std::size_t i = 0; i < before.size(); ++i) {
        step.s11_change = std::max(step.s11_change, std::abs(step.figures[i].s11 - before[i].s11));
        step.directivity_change_db =
            std::max(step.directivity_change_db,
                     std::abs(step.figures[i].directivity_db - before[i].directivity_db));
      }
    }
    c.steps.push_back(step);
    c.converged = settled(c.steps, settings);
    c.modes_in_widest_bore = count;
    if (c.converged || count >= settings.most) break;
    const auto grown = static_cast<int>(std::lround(count * settings.growth));
    count = std::min(settings.most, std::max(count + 2, grown));
  }
  c.bore_modes = sizes(c.horn_model.model.bore_modes);
  c.slot_modes = sizes(c.horn_model.model.slot_modes);
  return c;
}

}  // namespace modes
