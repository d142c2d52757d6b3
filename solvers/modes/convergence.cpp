// The mode count by convergence of S11, the peak directivity and the beamwidths.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

#include "solvers/modes/analysis.h"
#include "solvers/modes/parallel.h"
#include "solvers/pattern/figures.h"

namespace modes {

// The overloads form a chain of response, far field, then figures. A caller that already holds a
// response or its field enters further down, as converge does to keep the radiation.
Figures figures(const Model& model, double frequency, ApertureReflection reflection,
                const RimBasis* rim) {
  return figures(respond(model, frequency, reflection, rim), frequency);
}

Figures figures(const Response& r, double frequency) {
  return figures(r, peak_grid_radiation(r), frequency);
}

Radiation peak_grid_radiation(const Response& r) {
  return {true, far_field(r.radiating, theta_grid(peak_search_step_deg)),
          radiated_power(r.radiating)};
}

// The grid starts on the axis, where peak_directivity(waves, field) looks as well.
Figures figures(const Response& r, const Radiation& radiation, double frequency) {
  const FarField& field = radiation.field;
  // A plain ratio here, turned to decibels only in the result: 100 becomes 20 dB.
  const double peak = peak_directivity(field, radiation.power);
  const pattern::PatternFigures beams =
      pattern::read_figures(frequency, pattern_cut(field, 0.0), pattern_cut(field, 90.0),
                            pattern_cut(field, 45.0), peak, r.aperture.radius);
  return {r.s11,
          10.0 * std::log10(peak),
          {beams.beamwidth_3db_e_deg, beams.beamwidth_3db_h_deg, beams.beamwidth_10db_e_deg,
           beams.beamwidth_10db_h_deg}};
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
  // The first step has nothing to be compared with, so two settled steps need three steps in all.
  if (steps.size() < wanted + 1) return false;
  const Tolerance& t = settings.tolerance;
  return std::all_of(steps.end() - settings.settled_steps, steps.end(),
                     [&](const ConvergenceStep& s) {
                       return s.s11_change < t.s11 && s.directivity_change_db < t.directivity_db &&
                              s.beamwidth_change_deg < t.beamwidth_deg;
                     });
}

// The estimates of the limits: S11 as it is, the pattern's figures extrapolated.
Figures estimate(const Figures& fine, int count, const Figures& coarse, int coarse_count) {
  Figures e = fine;
  e.directivity_db = extrapolated(fine.directivity_db, count, coarse.directivity_db, coarse_count);
  for (std::size_t b = 0; b < e.beamwidths_deg.size(); ++b)
    e.beamwidths_deg[b] =
        extrapolated(fine.beamwidths_deg[b], count, coarse.beamwidths_deg[b], coarse_count);
  return e;
}

}  // namespace

// Exact when the error falls as 1 / count, for then the weighted difference cancels it: 20.1 at 40
// modes and 20.2 at 20 give (804 - 404) / 20 = 20. The two counts must differ.
double extrapolated(double f, int count, double f_coarse, int coarse) {
  return (count * f - coarse * f_coarse) / (count - coarse);
}

// Finds the order q for which an error falling as count^-q explains both steps, then adds what
// remains beyond fc. Values 1.4, 1.2, 1.1 at 10, 20, 40 have steps in the ratio 2, so q = 1 and
// the limit is 1.1 - 0.1 / (2 - 1) = 1.0.
double observed_order_limit(double fa, double fb, double fc, int a, int b, int c) {
  const double d1 = fb - fa, d2 = fc - fb;
  // Steps of opposite sign, a zero step or a NaN show no steady approach to a limit, so the finest
  // value stands.
  if (!(d1 * d2 > 0.0)) return fc;
  const auto excess = [&](double q) {
    return (std::pow(b, -q) - std::pow(a, -q)) / (std::pow(c, -q) - std::pow(b, -q)) - d1 / d2;
  };
  // An order outside this range leaves no sign change, and fc is returned. The lower end also
  // bounds the correction: with c / b = 2 it is at most about 4.3 times the last step.
  double low = 0.3, high = 3.0;
  if (excess(low) * excess(high) > 0.0) return fc;
  for (int i = 0; i < 60; ++i) {
    const double middle = 0.5 * (low + high);
    (excess(low) * excess(middle) <= 0.0 ? high : low) = middle;
  }
  return fc + (fc - fb) / (std::pow(static_cast<double>(c) / b, low) - 1.0);
}

int first_count(const Horn& horn, const std::vector<double>& check_frequencies,
                const ConvergenceSettings& settings) {
  // A count set by the caller replaces the estimate but still obeys `most`.
  if (settings.first > 0) return std::min(settings.first, settings.most);
  double widest = 0.0;
  for (const Bore& bore : horn.bores) widest = std::max(widest, bore.radius);
  double highest = 0.0;
  for (const double f : check_frequencies) highest = std::max(highest, f);
  const Guide guide{0.0, widest};
  const auto propagating = guide_modes(guide, wavenumber(highest)).size();
  const int count = std::max(least_first_count, 2 * static_cast<int>(propagating));
  // Beyond `most` the modes are not listed: a short section's cutoff may lie far above it.
  const double accessible = accessible_cutoff(horn, highest, settings.reflection);
  // Negated so that an infinite or NaN cutoff returns `most` too.
  if (!(accessible < cutoff_limit(guide, settings.most))) return settings.most;
  return std::min(std::max(count, static_cast<int>(guide_modes(guide, accessible).size())),
                  settings.most);
}

// A mode of cutoff kc decays at sqrt(kc^2 - k^2) per unit length. Setting that to the decay wanted
// over the shortest uncoupled section gives the cutoff: k = 3 and a decay of 4 give 5. With no
// such section the length stays infinite, the decay is 0 and the result is k.
double accessible_cutoff(const Horn& horn, double frequency, ApertureReflection reflection) {
  double shortest = std::numeric_limits<double>::infinity();
  const std::size_t last = horn.bores.size() - 1;
  for (std::size_t i = 1; i < horn.bores.size(); ++i) {
    // The last bore counts as coupled only with a flange; otherwise its length takes part whatever
    // reaches_across says. The first bore is never looked at.
    const bool coupled =
        reaches_across(horn, i) && (i < last || reflection == ApertureReflection::flanged);
    if (!coupled) shortest = std::min(shortest, horn.bores[i].length);
  }
  const double k = wavenumber(frequency), decay = tail_decay_nepers / shortest;
  return std::sqrt(k * k + decay * decay);
}

// Raises the mode count step by step, solving every check frequency at each count, until the raw
// figures settle or the count reaches `most`. A horn with a fault returns at once with its check
// and no steps. At least one check frequency is needed, since the highest sets k_max.
Convergence converge(const Horn& horn, const std::vector<double>& check_frequencies,
                     const ConvergenceSettings& settings, const ProgressReport& report) {
  Convergence c;
  c.horn_model.check = check_horn(horn, 1);
  if (c.horn_model.check.fault != Fault::none) return c;
  int count = first_count(horn, check_frequencies, settings);
  const int checks = static_cast<int>(check_frequencies.size());
  HornModel previous;  // the model of the count before the last
  ModelCache cache;    // what each count's model lends the next
  // The sweep solves up to the highest check frequency, the band's top.
  const double k_max =
      wavenumber(*std::max_element(check_frequencies.begin(), check_frequencies.end()));
  for (;;) {
    ConvergenceStep step;
    step.modes_in_widest_bore = count;
    if (report) report({true, count, 0, checks});
    if (!c.steps.empty()) {
      // The models shift back by one, so from the third step on coarse_model is that of two counts
      // before, the one the extrapolation uses. The moves must come before horn_model is
      // overwritten.
      c.coarse_model = std::move(previous);
      previous = std::move(c.horn_model);
    }
    c.horn_model = model_horn(horn, count, settings.threads, k_max, &cache);
    // One rim basis for every check, built for the highest as the sweep builds its own.
    std::optional<RimBasis> rim;
    if (settings.reflection == ApertureReflection::flanged)
      rim = rim_basis(c.horn_model.model.bore_modes.back(), c.horn_model.model.radii.back(), k_max,
                      false);
    // Sized before the threads start, so that each task writes only its own elements and nothing
    // is reallocated under them.
    step.raw.resize(check_frequencies.size());
    step.responses.resize(check_frequencies.size());
    step.radiation.resize(check_frequencies.size());
    std::mutex reporting;  // one report at a time
    int done = 0;
    // Every check's response, then every check's figures, each waiting for its response: the
    // first checks' figures run beside the last ones' responses, which the threads take in turn.
    // A response that throws is marked, so that its figures do not wait for it.
    enum : int { pending, responded, failed };
    // The elements start at 0, which is `pending`; that enumerator has to stay first.
    std::vector<std::atomic<int>> state(check_frequencies.size());
    // With 3 checks, tasks 0 to 2 are responses and task 4 gives the figures of check 1. The waits
    // need tasks begun in rising order: a lone thread that met the figures first would wait
    // forever.
    detail::for_each_index(2 * checks, settings.threads, [&](int task) {
      const auto n = static_cast<std::size_t>(task % checks);
      if (task < checks) {
        try {
          step.responses[n] = respond(c.horn_model.model, check_frequencies[n], settings.reflection,
                                      rim ? &*rim : nullptr);
          // Set only after the response is stored, so a task that sees `responded` can read the
          // whole response.
          state[n] = responded;
        } catch (...) {
          state[n] = failed;
          state[n].notify_all();
          throw;
        }
        state[n].notify_all();
        return;
      }
      state[n].wait(pending);
      if (state[n] != responded) return;
      step.radiation[n] = peak_grid_radiation(step.responses[n]);
      step.raw[n] = figures(step.responses[n], step.radiation[n], check_frequencies[n]);
      if (!report) return;
      // The lock also covers the increment of `done`, so the reported counts rise one by one.
      const std::lock_guard<std::mutex> lock(reporting);
      report({true, count, ++done, checks});
    });
    step.figures = step.raw;
    // This step is not in the list yet, so size() - 2 is two counts back: at counts 20, 30, 45 the
    // third step extrapolates from 45 and 20. Earlier steps keep their raw figures.
    if (c.steps.size() >= 2) {
      const ConvergenceStep& coarse = c.steps[c.steps.size() - 2];
      for (std::size_t i = 0; i < step.raw.size(); ++i)
        step.figures[i] = estimate(step.raw[i], count, coarse.raw[i], coarse.modes_in_widest_bore);
      c.coarse_modes_in_widest_bore = coarse.modes_in_widest_bore;
    }
    // Changes are taken between raw figures, not extrapolated ones, and the largest over the
    // checks is kept. For S11 it is the distance in the complex plane, so a turn of phase alone
    // counts as well.
    if (!c.steps.empty()) {
      const std::vector<Figures>& before = c.steps.back().raw;
      for (std::size_t i = 0; i < before.size(); ++i) {
        step.s11_change = std::max(step.s11_change, std::abs(step.raw[i].s11 - before[i].s11));
        step.directivity_change_db =
            std::max(step.directivity_change_db,
                     std::abs(step.raw[i].directivity_db - before[i].directivity_db));
        for (std::size_t b = 0; b < before[i].beamwidths_deg.size(); ++b)
          step.beamwidth_change_deg =
              std::max(step.beamwidth_change_deg,
                       std::abs(step.raw[i].beamwidths_deg[b] - before[i].beamwidths_deg[b]));
      }
    }
    c.steps.push_back(step);
    // Must follow the push, since settled reads this step as the last one.
    c.converged = settled(c.steps, settings);
    c.modes_in_widest_bore = count;
    if (c.converged || count >= settings.most) break;
    // The count rises by at least 2 unless `most` cuts it short: 4 with a growth of 1.2 rounds to
    // 5, and 6 is used. So the loop ends even when the growth is 1 or less.
    const auto grown = static_cast<int>(std::lround(count * settings.growth));
    count = std::min(settings.most, std::max(count + 2, grown));
  }
  c.bore_modes = sizes(c.horn_model.model.bore_modes);
  c.slot_modes = sizes(c.horn_model.model.slot_modes);
  return c;
}

}  // namespace modes
