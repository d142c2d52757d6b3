// S11 across a band and the patterns at chosen frequencies, at a converged mode count.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "common/physics/constants.h"
#include "solvers/modes/analysis.h"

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
  for (const double f : r.pattern_frequencies)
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

PatternResult pattern(const Model& model, double frequency, const SweepRequest& request,
                      const FlangedTail* tail) {
  const Response r = respond(model, frequency, request.convergence.reflection, tail);
  const std::vector<double> theta = theta_grid(request.pattern_step_deg);
  Radiation radiation;
  if (request.radiator) {
    radiation = request.radiator(r.aperture, theta);
  } else {
    radiation.field = far_field(r.aperture, theta);
    radiation.power = radiated_power(r.aperture);
  }
  const FarField& field = radiation.field;
  return {radiation.solved, r.s11,
          pattern::read_figures(frequency, pattern_cut(field, 0.0), pattern_cut(field, 90.0),
                                pattern_cut(field, 45.0), peak_directivity(field, radiation.power),
                                r.aperture.radius)};
}

// Calls task(0) .. task(count - 1), each once, on up to `threads` threads taking the next
// index as they finish: the frequencies differ in cost near cutoff and at the larger counts.
void for_each_index(int count, int threads, const std::function<void(int)>& task) {
  std::atomic<int> next{0};
  const auto work = [&] {
    for (int i = next++; i < count; i = next++) task(i);
  };
  std::vector<std::jthread> helpers;
  for (int t = 1; t < std::min(threads, count); ++t) helpers.emplace_back(work);
  work();
}

}  // namespace

SweepResult sweep(const Horn& horn, const SweepRequest& request) {
  SweepResult result;
  result.status = request_status(horn, request);
  if (result.status == SweepStatus::horn_fault)
    result.convergence.horn_model.check = check_horn(horn, 1);
  if (result.status != SweepStatus::ok) return result;

  std::vector<double> checks{request.band_max};
  checks.insert(checks.end(), request.pattern_frequencies.begin(),
                request.pattern_frequencies.end());
  result.convergence = converge(horn, checks, request.convergence);
  const Model& model = result.convergence.horn_model.model;
  // The flanged load's far integral, shared by every frequency of the band.
  std::optional<FlangedTail> tail;
  if (request.convergence.reflection == ApertureReflection::flanged)
    tail = flanged_tail(model.bore_modes.back(), model.radii.back(), wavenumber(request.band_max));
  const FlangedTail* shared = tail ? &*tail : nullptr;

  const auto points = static_cast<std::size_t>(request.points);
  const std::size_t pattern_count = request.pattern_frequencies.size();
  result.frequencies.resize(points);
  result.s11.resize(points);
  result.s11_db.resize(points);
  result.patterns.resize(pattern_count);
  // The patterns first: each costs several sweep points, so they start before the queue thins.
  for_each_index(static_cast<int>(pattern_count + points), request.threads, [&](int task) {
    const auto n = static_cast<std::size_t>(task);
    if (n < pattern_count) {
      result.patterns[n] = pattern(model, request.pattern_frequencies[n], request, shared);
      return;
    }
    const std::size_t i = n - pattern_count;
    const double f = request.band_min + (request.band_max - request.band_min) *
                                            static_cast<double>(i) /
                                            static_cast<double>(points - 1);
    const std::complex<double> s11 = respond(model, f, request.convergence.reflection, shared).s11;
    result.frequencies[i] = f;
    result.s11[i] = s11;
    result.s11_db[i] = 20.0 * std::log10(std::abs(s11));
  });
  for (const PatternResult& p : result.patterns)
    if (!p.radiated) result.status = SweepStatus::not_radiated;
  return result;
}

}  // namespace modes
