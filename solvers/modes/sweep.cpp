// S11 across a band and the patterns at chosen frequencies, at a converged mode count.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "common/physics/constants.h"
#include "solvers/modes/analysis.h"
#include "solvers/modes/band_points.h"
#include "solvers/modes/edge_face.h"
#include "solvers/modes/edge_functions.h"
#include "solvers/modes/parallel.h"
#include "solvers/modes/reaching_modes.h"

namespace modes {

namespace {

using physics::te11_root;

// Written with negations so that NaN fails every test.
SweepStatus request_status(const Horn& horn, const SweepRequest& r) {
  if (check_horn(horn, 1).fault != Fault::none) return SweepStatus::horn_fault;
  if (!(r.band_min > 0.0) || !(r.band_max > r.band_min)) return SweepStatus::bad_band;
  if (r.points < 2) return SweepStatus::bad_points;
  if (!(r.pattern_step_deg > 0.0 && r.pattern_step_deg <= 90.0)) return SweepStatus::bad_step;
  if (!(wavenumber(r.band_min) * horn.bores.front().radius > te11_root))
    return SweepStatus::below_cutoff;
  // Beyond the largest count the solution could not hold even the propagating modes, and listing
  // them would take minutes or all the memory.
  if (!(fewest_propagating_modes(horn, r.band_max) <= r.convergence.most))
    return SweepStatus::too_many_modes;
  for (const auto* frequencies : {&r.pattern_frequencies, &r.band_pattern_frequencies})
    for (const double f : *frequencies)
      if (!(f >= r.band_min && f <= r.band_max)) return SweepStatus::pattern_outside;
  return SweepStatus::ok;
}

}  // namespace

double fewest_propagating_modes(const Horn& horn, double frequency) {
  double widest = 0.0;
  for (const Bore& bore : horn.bores) widest = std::max(widest, bore.radius);
  return 2.0 * std::floor(wavenumber(frequency) * widest / physics::pi) - 1.0;
}

namespace {

// About the modes a region `width` wide keeps where the widest bore, `widest` in radius, keeps
// `count`: both families' cutoffs lie about pi / width apart, and the lowest one more.
double region_modes(double width, double widest, int count) {
  return std::ceil(count * width / widest) + 2.0;
}

}  // namespace

double sweep_memory_bytes(const Horn& horn, int modes_in_widest_bore, int threads, double k_max,
                          bool flanged) {
  double widest = 0.0;
  for (const Bore& bore : horn.bores) widest = std::max(widest, bore.radius);
  if (!(widest > 0.0)) return 0.0;
  const auto modes_of = [&](double width) {
    return region_modes(width, widest, modes_in_widest_bore);
  };
  double model = 0.0;  // the faces' real projections and moments (FaceBasis)
  double waves = 0.0;  // complex matrices one frequency keeps
  double reaching_series = 0.0;
  const double cutoff = cutoff_limit(Guide{0.0, widest}, modes_in_widest_bore);
  const double far_k_max = k_max > 0.0 ? k_max : cutoff;  // as model_horn takes it
  const double far_terms =
      detail::far_series_terms(far_k_max, detail::face_split(cutoff, far_k_max));
  for (std::size_t i = 0; i + 1 < horn.bores.size(); ++i) {
    const double in = modes_of(horn.bores[i].radius);
    const double out = modes_of(horn.bores[i + 1].radius);
    const std::optional<Slot>& slot = i < horn.slots.size() ? horn.slots[i] : std::nullopt;
    // The disc's functions (its modes and the edge functions more), the slot's and its own.
    const double slot_modes =
        slot ? std::max(modes_of(slot->outer - slot->inner),
                        static_cast<double>(slot_modes_least(modes_in_widest_bore)))
             : 0.0;
    const double functions = std::min(in, out) + detail::te_edge_functions + detail::tm_edge_extra +
                             slot_modes + (slot ? detail::slot_edge_functions : 0);
    // Both bores' modes up to tail_factor times the cutoff, and the moments at most terms.
    model += 8.0 * functions * (tail_factor * (in + out) + 2.0 * far_terms * functions);
    waves += 16.0 * in * out;
    // The larger bore's modes that reach the next face: both faces' projections on them, their
    // series (each family's at most terms, kept for the chosen count and the coarse one), and
    // what a frequency keeps of the faces' coefficients.
    if (const double reach = reaching_cutoff(horn, i + 1, cutoff, k_max); reach > 0.0) {
      const double reaching =
          std::max(0.0, 2.0 * reach * horn.bores[i + 1].radius / physics::pi + 2.0 - out);
      model += 8.0 * reaching * 2.0 * functions;
      const int terms = k_max > 0.0
                            ? detail::reaching_terms(
                                  std::max(cutoff, detail::reaching_least_ratio * k_max), k_max)
                            : 4;
      reaching_series += 2.0 * 8.0 * 2.0 * terms * 3.0 * functions * functions;
      waves += 16.0 * functions * (in + 2.0 * functions + out);
    }
  }
  // A face's own work: a few square matrices of the larger side's modes.
  const double widest_modes = modes_of(widest);
  const double working = 16.0 * 8.0 * widest_modes * widest_modes;
  // The flanged load's rim bases of the chosen count and the coarse one, at the last bore.
  const double last = horn.bores.back().radius;
  const double rim =
      flanged ? 2.0 * rim_memory_bytes(static_cast<int>(modes_of(last)), k_max * last, threads)
              : 0.0;
  return 3.0 * model + reaching_series + std::max(1, threads) * (waves + working) + rim;
}

namespace {

// The largest count from `first` to `most` whose sweep fits in the machine's memory.
int largest_fitting_count(const Horn& horn, int first, int most, int threads, double k_max,
                          bool flanged) {
  while (first < most) {
    const int middle = first + (most - first + 1) / 2;
    if (sweep_memory_bytes(horn, middle, threads, k_max, flanged) <= machine_memory_bytes)
      first = middle;
    else
      most = middle - 1;
  }
  return first;
}

// The radiation of each response, all at one frequency: the caller's radiator takes the last
// bore's waves, the aperture's own radiation what the load says radiates.
std::vector<Radiation> radiated(const std::vector<Response>& responses,
                                const SweepRequest& request) {
  const std::vector<double> theta = theta_grid(request.pattern_step_deg);
  std::vector<ApertureWaves> apertures;
  for (const Response& r : responses)
    apertures.push_back(request.radiator ? r.aperture : r.radiating);
  if (request.radiator) return request.radiator(apertures, theta);
  std::vector<Radiation> out;
  for (const ApertureWaves& aperture : apertures)
    out.push_back({true, far_field(aperture, theta), radiated_power(aperture)});
  return out;
}

// The far field and the power extrapolated to an endless count, sample by sample.
Radiation extrapolated(const Radiation& fine, int count, const Radiation& coarse,
                       int coarse_count) {
  Radiation r = fine;
  r.solved = fine.solved && coarse.solved;
  if (!r.solved) return r;
  const double w = static_cast<double>(count) / (count - coarse_count);
  for (std::size_t i = 0; i < r.field.samples.size(); ++i) {
    const FarFieldSample &f = fine.field.samples[i], &c = coarse.field.samples[i];
    r.field.samples[i] = {w * f.e_plane + (1.0 - w) * c.e_plane,
                          w * f.h_plane + (1.0 - w) * c.h_plane};
  }
  r.power = w * fine.power + (1.0 - w) * coarse.power;
  return r;
}

// The responses at the chosen count and the coarse one (when the patterns are extrapolated): at
// a check frequency those the rule solved there, with their radiation where the pattern's grid is
// the rule's own and the aperture radiates alone; elsewhere solved anew.
struct Solved {
  std::vector<Response> responses;
  std::vector<Radiation> radiation;  // empty: to be found
};

Solved responses_at(const Convergence& c, double frequency, const std::vector<double>& checks,
                    const SweepRequest& request, const RimBasis* rim, const RimBasis* coarse_rim) {
  const bool extrapolating = c.coarse_modes_in_widest_bore > 0;
  const auto check = std::find(checks.begin(), checks.end(), frequency);
  if (check != checks.end()) {
    const auto n = static_cast<std::size_t>(check - checks.begin());
    Solved solved;
    const auto take = [&](const ConvergenceStep& step) {
      solved.responses.push_back(step.responses[n]);
      if (n < step.radiation.size()) solved.radiation.push_back(step.radiation[n]);
    };
    take(c.steps.back());
    for (const ConvergenceStep& step : c.steps)
      if (extrapolating && step.modes_in_widest_bore == c.coarse_modes_in_widest_bore) take(step);
    if (request.radiator || request.pattern_step_deg != peak_search_step_deg ||
        solved.radiation.size() != solved.responses.size())
      solved.radiation.clear();
    return solved;
  }
  const ApertureReflection load = request.convergence.reflection;
  Solved solved{{respond(c.horn_model.model, frequency, load, rim)}, {}};
  if (extrapolating)
    solved.responses.push_back(respond(c.coarse_model.model, frequency, load, coarse_rim));
  return solved;
}

// The pattern at the chosen count, extrapolated from the coarse model's when there is one.
PatternResult pattern(const Convergence& c, double frequency, const std::vector<double>& checks,
                      const SweepRequest& request, const RimBasis* rim,
                      const RimBasis* coarse_rim) {
  const Solved at = responses_at(c, frequency, checks, request, rim, coarse_rim);
  const std::vector<Response>& responses = at.responses;
  const bool extrapolating = responses.size() > 1;
  const Response& r = responses.front();
  const std::vector<Radiation> solved =
      at.radiation.empty() ? radiated(responses, request) : at.radiation;
  const Radiation radiation = extrapolating ? extrapolated(solved[0], c.modes_in_widest_bore,
                                                           solved[1], c.coarse_modes_in_widest_bore)
                                            : solved[0];
  const FarField& field = radiation.field;
  return {radiation.solved, r.s11,
          pattern::read_figures(frequency, pattern_cut(field, 0.0), pattern_cut(field, 90.0),
                                pattern_cut(field, 45.0), peak_directivity(field, radiation.power),
                                r.aperture.radius),
          field};
}

}  // namespace

SweepResult sweep(const Horn& horn, const SweepRequest& request) {
  SweepResult result;
  result.status = request_status(horn, request);
  if (result.status == SweepStatus::horn_fault)
    result.convergence.horn_model.check = check_horn(horn, 1);
  if (result.status != SweepStatus::ok) return result;

  // The rule checks the band's top and the patterns' frequencies, each once.
  std::vector<double> checks{request.band_max};
  for (const double f : request.pattern_frequencies)
    if (std::find(checks.begin(), checks.end(), f) == checks.end()) checks.push_back(f);
  // The memory known before anything is allocated: the first count must fit, and the count grows
  // no further than the memory allows.
  const int tasks = static_cast<int>(request.pattern_frequencies.size() +
                                     request.band_pattern_frequencies.size()) +
                    request.points;
  const int threads = std::max(1, std::min(request.threads, tasks));
  ConvergenceSettings settings = request.convergence;
  settings.threads = threads;
  settings.first = first_count(horn, checks, settings);
  const double k_max = wavenumber(request.band_max);
  const bool flanged = request.convergence.reflection == ApertureReflection::flanged;
  result.memory_bytes = sweep_memory_bytes(horn, settings.first, threads, k_max, flanged);
  if (!(result.memory_bytes <= machine_memory_bytes)) {
    result.status = SweepStatus::too_large;
    result.convergence.modes_in_widest_bore = settings.first;
    return result;
  }
  settings.most =
      largest_fitting_count(horn, settings.first, settings.most, threads, k_max, flanged);
  result.convergence = converge(horn, checks, settings, request.report);
  // The flanged load's rim basis, shared by every frequency of the band, and the sums over the
  // modes that reach across short bores (to that basis too) for the chosen count. The coarse one
  // solves only the band's patterns (the rule solved it at the others), where summing those modes
  // one by one costs less.
  std::optional<RimBasis> rim, coarse_rim;
  Model& chosen = result.convergence.horn_model.model;
  const Model& coarse = result.convergence.coarse_model.model;
  const bool with_coarse = result.convergence.coarse_modes_in_widest_bore > 0 &&
                           !request.band_pattern_frequencies.empty();
  if (request.convergence.reflection == ApertureReflection::flanged) {
    rim = rim_basis(chosen.bore_modes.back(), chosen.radii.back(), wavenumber(request.band_max));
    if (with_coarse)
      coarse_rim =
          rim_basis(coarse.bore_modes.back(), coarse.radii.back(), wavenumber(request.band_max));
  }
  add_reaching_moments(chosen, threads, rim ? &*rim : nullptr);
  const Model& model = chosen;
  const RimBasis* shared = rim ? &*rim : nullptr;
  const RimBasis* coarse_shared = coarse_rim ? &*coarse_rim : nullptr;

  const auto points = static_cast<std::size_t>(request.points);
  const std::size_t pattern_count = request.pattern_frequencies.size();
  const std::size_t band_pattern_count = request.band_pattern_frequencies.size();
  result.frequencies.resize(points);
  result.s11.resize(points);
  result.s11_db.resize(points);
  result.patterns.resize(pattern_count);
  result.band_patterns.resize(band_pattern_count);
  // Each task done is reported with its time, one report at a time.
  std::mutex reporting;
  const std::size_t all_patterns = pattern_count + band_pattern_count;
  Progress progress{false, result.convergence.modes_in_widest_bore, 0, tasks};
  progress.patterns_total = static_cast<int>(all_patterns);
  progress.threads = threads;
  using Clock = std::chrono::steady_clock;
  const auto report_done = [&](bool is_pattern, Clock::time_point began) {
    if (!request.report) return;
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    const std::lock_guard<std::mutex> lock(reporting);
    ++progress.done;
    if (is_pattern) {
      ++progress.patterns_done;
      progress.pattern_seconds += seconds;
    } else {
      progress.point_seconds += seconds;
    }
    request.report(progress);
  };
  if (request.report) request.report(progress);
  for (std::size_t i = 0; i < points; ++i)
    result.frequencies[i] = request.band_min + (request.band_max - request.band_min) *
                                                   static_cast<double>(i) /
                                                   static_cast<double>(points - 1);
  // A point at a pattern's very frequency takes the pattern's S11: the same model and rim basis
  // solved it there.
  const auto pattern_at = [&](double f) -> const PatternResult* {
    // Within rounding: the band's patterns are spread by a formula of their own.
    const auto same = [f](double g) { return std::abs(g - f) <= 1e-12 * f; };
    for (std::size_t n = 0; n < pattern_count; ++n)
      if (same(request.pattern_frequencies[n])) return &result.patterns[n];
    for (std::size_t b = 0; b < band_pattern_count; ++b)
      if (same(request.band_pattern_frequencies[b])) return &result.band_patterns[b];
    return nullptr;
  };
  const auto solve_point = [&](std::size_t i) {
    const double f = result.frequencies[i];
    const PatternResult* solved = pattern_at(f);
    result.s11[i] =
        solved ? solved->s11 : respond(model, f, request.convergence.reflection, shared).s11;
  };
  // S11 is fitted in the feed guide's axial wavenumber rather than the frequency: the band may
  // start just above its TE11 cutoff, whose branch point in frequency the wavenumber unfolds.
  const double feed_cutoff = te11_root / horn.bores.front().radius;
  std::vector<double> axial;
  for (const double f : result.frequencies) {
    const double k = wavenumber(f);
    axial.push_back(std::sqrt(k * k - feed_cutoff * feed_cutoff) / feed_cutoff);
  }
  detail::BandPoints band(std::move(axial));
  // The band's first points with the patterns: one point first, so that the time left knows both
  // kinds' pace early; then the patterns, each costing several points, so that they start before
  // the queue thins; then the other points. Every point at a pattern's frequency waits for it.
  std::vector<std::size_t> batch, at_patterns;
  for (std::size_t i = 0; i < points; ++i)
    if (pattern_at(result.frequencies[i])) at_patterns.push_back(i);
  for (const std::size_t i : band.first_points())
    if (!pattern_at(result.frequencies[i])) batch.push_back(i);
  const auto batch_tasks = static_cast<int>(all_patterns + batch.size());
  detail::for_each_index(batch_tasks, request.threads, [&](int task) {
    const auto t = static_cast<std::size_t>(task);
    const std::size_t n = batch.empty() ? t : t == 0 ? all_patterns : t <= all_patterns ? t - 1 : t;
    const Clock::time_point began = Clock::now();
    if (n < pattern_count) {
      result.patterns[n] = pattern(result.convergence, request.pattern_frequencies[n], checks,
                                   request, shared, coarse_shared);
      report_done(true, began);
      return;
    }
    if (const std::size_t b = n - pattern_count; b < band_pattern_count) {
      result.band_patterns[b] = pattern(result.convergence, request.band_pattern_frequencies[b],
                                        checks, request, shared, coarse_shared);
      report_done(true, began);
      return;
    }
    solve_point(batch[n - all_patterns]);
    report_done(false, began);
  });
  for (const std::size_t i : at_patterns) solve_point(i);
  band.add(at_patterns);
  band.add(batch);
  // Then the midpoints of the gaps, a level at a time, until the fit holds.
  band.refine(result.s11, request.s11_interpolation, [&](const std::vector<std::size_t>& next) {
    detail::for_each_index(static_cast<int>(next.size()), request.threads, [&](int task) {
      const Clock::time_point began = Clock::now();
      solve_point(next[static_cast<std::size_t>(task)]);
      report_done(false, began);
    });
  });
  result.solved = band.solved();
  for (std::size_t i = 0; i < points; ++i)
    result.s11_db[i] = 20.0 * std::log10(std::abs(result.s11[i]));
  if (request.report && progress.done < progress.total) {
    // The points left were interpolated: the sweep is done.
    progress.total = progress.done;
    request.report(progress);
  }
  for (const auto* patterns : {&result.patterns, &result.band_patterns})
    for (const PatternResult& p : *patterns)
      if (!p.radiated) result.status = SweepStatus::not_radiated;
  return result;
}

}  // namespace modes
