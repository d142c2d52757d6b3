#include "optimize/search.h"

#include <pagmo/algorithms/compass_search.hpp>
#include <pagmo/algorithms/nsga2.hpp>
#include <pagmo/bfe.hpp>
#include <pagmo/population.hpp>
#include <pagmo/problem.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <random>
#include <thread>

#include "common/number_text/number_text.h"
#include "optimize/choice.h"
#include "optimize/root.h"

namespace optimize {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t variable_count = 6;  // a Point's members; the corrugations last, whole
// NSGA-II: crossover probability and distribution index, mutation distribution index; the
// mutation probability makes one free variable mutate in each design on average.
constexpr double crossover = 0.95;
constexpr double crossover_index = 10;
constexpr double mutation_index = 20;
// The evaluation budget a population member stands for, and the population's bounds.
constexpr int budget_per_member = 5;
constexpr int least_population = 8;
constexpr int most_population = 32;
constexpr int population_for_time = 16;
// The budget's last share polishes the objectives the requirements ask for, each from the best
// design found on it: NSGA-II spreads its designs along the front, thinnest at the ends, where
// each objective is at its best. A beam target's root is sought along one variable at a time in
// secant steps, the first a fraction of the range, until the offset is within the tolerance (dB
// or degrees) or a variable's trials are spent. Compass search's first and last steps are
// fractions of each range; a run may find designs already solved, so it may ask twice the designs
// it is left; under a time budget it asks at most `polish_calls_for_time` a run.
constexpr double polish_share = 0.25;
constexpr double root_first_step = 0.02;
constexpr double root_tolerance = 1e-3;
constexpr int root_trials = 5;
constexpr double polish_first_step = 0.05;
constexpr double polish_last_step = 0.002;
constexpr double polish_step_reduction = 0.5;
constexpr int polish_calls_per_design = 2;
constexpr int polish_calls_for_time = 40;

// A Point's members in order, as an array.
using Values = std::array<double, variable_count>;
constexpr std::size_t flare_variable = 3;
constexpr std::size_t aperture_variable = 4;

Point point_of(const Values& v) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }
Values values_of(const Point& p) {
  return {p.waveguide_radius, p.frequency_ghz, p.ridge, p.flare_deg, p.aperture_wl, p.corrugations};
}

// NSGA-II takes no constraint, so a design missing a requirement is put behind every design
// meeting them all: far off on every objective, the nearer the less it misses by (Deb's
// feasibility rule, carried by the objectives).
constexpr double missing_offset = 1e4;

Objectives ranked(const Candidate& candidate, const Requirements& requirements) {
  const Objectives o = objectives(candidate, requirements);
  if (candidate.status != CandidateStatus::ok) return o;
  double miss = 0;
  for (const Verdict& v : verdicts(candidate, requirements)) miss += v.missed_by;
  if (miss == 0) return o;
  Objectives behind;
  behind.fill(missing_offset + miss);
  return behind;
}

// Every design asked for, solved once: the same answers again give the same figures. Designs
// of a batch are numbered in the batch's order before they are solved side by side, so that
// the record does not depend on which thread finished first.
class Evaluator {
 public:
  Evaluator(const Requirements& requirements, const Bounds& bounds, const SearchSettings& settings)
      : requirements_(requirements), bounds_(bounds), settings_(settings), start_(Clock::now()) {}

  bool ready() const { return writer_.ready(); }
  bool timed() const { return settings_.budget.seconds.has_value(); }

  // Each point's objectives as the search ranks them.
  std::vector<Objectives> batch(const std::vector<Point>& points) {
    std::vector<std::size_t> slots(points.size());
    std::vector<std::size_t> fresh;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      for (std::size_t n = 0; n < points.size(); ++n) {
        const Answers answers = answers_at(points[n], bounds_, requirements_);
        const std::string key = parameter_text(answers, "");
        const auto found = known_.find(key);
        if (found != known_.end()) {
          slots[n] = found->second;
          continue;
        }
        slots[n] = candidates_.size();
        known_.emplace(key, candidates_.size());
        candidates_.push_back({answers, CandidateStatus::not_solved, {}, {}});
        points_.push_back(points[n]);
        fresh.push_back(candidates_.size() - 1);
      }
    }
    solve(fresh);
    std::vector<Objectives> values;
    const std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t slot : slots) values.push_back(ranked(candidates_[slot], requirements_));
    // Designs left unsolved by a stop are asked again should the search go on.
    for (std::size_t slot : fresh)
      if (candidates_[slot].status == CandidateStatus::not_solved)
        known_.erase(parameter_text(candidates_[slot].answers, ""));
    return values;
  }

  // The design at a point, solved unless the budget is spent (then not_solved).
  Candidate candidate_at(const Point& point) {
    batch({point});
    const std::string key = parameter_text(answers_at(point, bounds_, requirements_), "");
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = known_.find(key);
    return found == known_.end() ? Candidate{} : candidates_[found->second];
  }

  // The point of the solved design best on objective k as the search ranks it, so one meeting
  // every requirement before any that misses one; the first of equals. Nothing before any.
  std::optional<Point> best_on(std::size_t k) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::optional<std::size_t> best;
    double best_value = 0;
    for (std::size_t n = 0; n < candidates_.size(); ++n) {
      if (candidates_[n].status != CandidateStatus::ok) continue;
      const double value = ranked(candidates_[n], requirements_)[k];
      if (!best || value < best_value) {
        best = n;
        best_value = value;
      }
    }
    if (!best) return std::nullopt;
    return points_[*best];
  }

  // Whether a stop was asked for, or `share` of the budget (the time or the evaluations) spent:
  // with all of it, no more designs may be solved.
  bool spent(double share = 1) const {
    if (settings_.stop != nullptr && settings_.stop->load()) return true;
    if (settings_.budget.seconds && elapsed_s() >= share * *settings_.budget.seconds) return true;
    return solved_.load() >= share * evaluations();
  }
  int evaluations() const { return settings_.budget.evaluations.value_or(most_budget_evaluations); }

  double elapsed_s() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  int solved() const { return solved_.load(); }

  // The designs solved or refused, in order.
  std::vector<Candidate> record() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Candidate> kept;
    for (const Candidate& c : candidates_)
      if (c.status != CandidateStatus::not_solved) kept.push_back(c);
    return kept;
  }

 private:
  // The fresh designs solved on the settings' threads, each taking the next in order; none
  // starts once the budget is spent, so an evaluation budget takes the first of them whatever
  // the thread count.
  void solve(const std::vector<std::size_t>& fresh) {
    std::size_t next = 0;
    const auto work = [&] {
      for (std::size_t k = 0; take(next, fresh.size(), k);) {
        Answers answers;
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          answers = candidates_[fresh[k]].answers;
        }
        Candidate solved = evaluate(answers, requirements_, writer_);
        const std::lock_guard<std::mutex> lock(mutex_);
        candidates_[fresh[k]] = std::move(solved);
      }
    };
    const int threads =
        std::max(1, std::min<int>(settings_.threads, static_cast<int>(fresh.size())));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
  }

  // The next of `count` designs and one evaluation of the budget taken together, when both
  // are left.
  bool take(std::size_t& next, std::size_t count, std::size_t& k) {
    const std::lock_guard<std::mutex> lock(claim_mutex_);
    if (next >= count || spent()) return false;
    k = next++;
    ++solved_;
    return true;
  }

  const Requirements& requirements_;
  const Bounds& bounds_;
  const SearchSettings& settings_;
  const Clock::time_point start_;
  GeometryWriter writer_;
  mutable std::mutex mutex_;
  std::mutex claim_mutex_;
  std::atomic<int> solved_{0};
  std::vector<Candidate> candidates_;
  std::vector<Point> points_;  // each candidate's point as first asked
  std::map<std::string, std::size_t> known_;
};

// The variables the bounds leave free; NSGA-II takes no variable whose bounds are equal, so the
// fixed ones are put back around the free ones.
struct Variables {
  Values lower{};
  Values upper{};

  bool free(std::size_t n) const { return lower[n] < upper[n]; }
  Point point(pagmo::vector_double::const_iterator x) const {
    Values v = lower;
    for (std::size_t n = 0; n < variable_count; ++n)
      if (free(n)) v[n] = *x++;
    return point_of(v);
  }
  // The free variables' bounds, as pagmo takes them.
  std::pair<pagmo::vector_double, pagmo::vector_double> free_bounds() const {
    std::pair<pagmo::vector_double, pagmo::vector_double> bounds;
    for (std::size_t n = 0; n < variable_count; ++n)
      if (free(n)) {
        bounds.first.push_back(lower[n]);
        bounds.second.push_back(upper[n]);
      }
    return bounds;
  }
  pagmo::vector_double free_values(const Point& point) const {
    const Values v = values_of(point);
    pagmo::vector_double x;
    for (std::size_t n = 0; n < variable_count; ++n)
      if (free(n)) x.push_back(v[n]);
    return x;
  }
  std::size_t free_count() const {
    std::size_t count = 0;
    for (std::size_t n = 0; n < variable_count; ++n) count += free(n);
    return count;
  }
};

// The horn as pagmo's problem: the free variables, the corrugations (last) a whole number, four
// objectives.
struct HornProblem {
  std::shared_ptr<Evaluator> evaluator;
  Variables variables;

  pagmo::vector_double fitness(const pagmo::vector_double& x) const {
    const Objectives o = evaluator->batch({variables.point(x.begin())}).front();
    return {o.begin(), o.end()};
  }
  std::pair<pagmo::vector_double, pagmo::vector_double> get_bounds() const {
    return variables.free_bounds();
  }
  pagmo::vector_double::size_type get_nobj() const { return objective_count; }
  pagmo::vector_double::size_type get_nix() const {
    return variables.free(variable_count - 1) ? 1 : 0;
  }
  std::string get_name() const { return "corrhorn design"; }
};

// One objective of the horn, ranked as the search ranks it: the local polish's problem. The
// corrugations are taken as a real number and rounded, since compass search steps by fractions
// of each range.
struct HornObjective {
  std::shared_ptr<Evaluator> evaluator;
  Variables variables;
  std::size_t objective = 0;

  pagmo::vector_double fitness(const pagmo::vector_double& x) const {
    return {evaluator->batch({variables.point(x.begin())}).front()[objective]};
  }
  std::pair<pagmo::vector_double, pagmo::vector_double> get_bounds() const {
    return variables.free_bounds();
  }
  std::string get_name() const { return "corrhorn design, one objective"; }
};

// pagmo's batch evaluator: a generation's designs handed to the evaluator at once.
struct BatchEvaluator {
  pagmo::vector_double operator()(const pagmo::problem& problem,
                                  const pagmo::vector_double& decisions) const {
    const HornProblem* horn = problem.extract<HornProblem>();
    const std::size_t size = horn->variables.free_count();
    std::vector<Point> points;
    for (std::size_t at = 0; at + size <= decisions.size(); at += size)
      points.push_back(horn->variables.point(decisions.begin() + static_cast<std::ptrdiff_t>(at)));
    pagmo::vector_double fitnesses;
    for (const Objectives& o : horn->evaluator->batch(points))
      fitnesses.insert(fitnesses.end(), o.begin(), o.end());
    return fitnesses;
  }
  std::string get_name() const { return "corrhorn designs side by side"; }
};

// The first generation spread over the box as a Latin hypercube: each free variable's range cut
// into as many strata as members, each stratum taken once, so that a small population leaves no
// part of any range unvisited as uniform draws do. The designs are solved as one batch.
pagmo::population spread_population(const pagmo::problem& problem, const pagmo::bfe& batch,
                                    std::size_t size, unsigned seed) {
  pagmo::population population{problem, 0u, seed};
  const auto [lower, upper] = problem.get_bounds();
  const std::size_t dimension = lower.size();
  const std::size_t first_integer = dimension - problem.get_nix();
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> within(0.0, 1.0);
  std::vector<std::vector<std::size_t>> strata(dimension, std::vector<std::size_t>(size));
  for (std::vector<std::size_t>& order : strata) {
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::shuffle(order.begin(), order.end(), random);
  }
  pagmo::vector_double decisions;
  for (std::size_t m = 0; m < size; ++m)
    for (std::size_t n = 0; n < dimension; ++n) {
      const double u =
          (static_cast<double>(strata[n][m]) + within(random)) / static_cast<double>(size);
      const double span = upper[n] - lower[n];
      decisions.push_back(n < first_integer
                              ? lower[n] + u * span
                              : std::min(upper[n], lower[n] + std::floor(u * (span + 1))));
    }
  const pagmo::vector_double fitnesses = batch(problem, decisions);
  const std::size_t objectives_per_design = problem.get_nf();
  for (std::size_t m = 0; m < size; ++m) {
    const auto x = decisions.begin() + static_cast<std::ptrdiff_t>(m * dimension);
    const auto f = fitnesses.begin() + static_cast<std::ptrdiff_t>(m * objectives_per_design);
    population.push_back(
        pagmo::vector_double(x, x + static_cast<std::ptrdiff_t>(dimension)),
        pagmo::vector_double(f, f + static_cast<std::ptrdiff_t>(objectives_per_design)));
  }
  return population;
}

HornProblem horn_problem(const Bounds& b, std::shared_ptr<Evaluator> evaluator) {
  const Interval ridge = b.ridge ? Interval{*b.ridge, *b.ridge} : b.ridge_fraction;
  return {std::move(evaluator),
          {{b.waveguide_radius.min, b.frequency_ghz.min, ridge.min, b.flare_deg.min,
            b.aperture_wl.min, b.corrugations.min},
           {b.waveguide_radius.max, b.frequency_ghz.max, ridge.max, b.flare_deg.max,
            b.aperture_wl.max, b.corrugations.max}}};
}

std::string best_text(const std::vector<Candidate>& candidates, const Requirements& r) {
  const Choice choice = choose(candidates, r);
  if (!choice.chosen) return "none solved yet";
  if (choice.all_met) return "best meets every requirement";
  double missed = 0;
  for (const Verdict& v : choice.verdicts) missed += v.missed_by;
  return "best misses by " + number_text::fixed(missed, 2) + " in all";
}

SearchProgress progress_of(const Evaluator& evaluator, const SearchSettings& settings,
                           const Requirements& r) {
  SearchProgress p;
  p.evaluated = evaluator.solved();
  p.elapsed_s = evaluator.elapsed_s();
  if (settings.budget.seconds) {
    p.done = std::min(1.0, p.elapsed_s / *settings.budget.seconds);
    p.left_s = std::max(0.0, *settings.budget.seconds - p.elapsed_s);
  } else if (settings.budget.evaluations && p.evaluated > 0) {
    p.done = std::min(1.0, static_cast<double>(p.evaluated) / *settings.budget.evaluations);
    p.left_s = p.elapsed_s * (1 - p.done) / p.done;
  }
  p.best = best_text(evaluator.record(), r);
  return p;
}

// How a beam offset moves as a variable grows, for each target with a root: the first secant
// step is taken towards the target. A wider aperture gives more gain, a narrower beam and a
// deeper taper; a wider flare, more phase error, the reverse. The aperture is the stronger lever
// but changes the section count in steps; the flare leaves it as it is, so the beam moves
// smoothly with it when the aperture's steps have come as near as they can.
struct OffsetSense {
  std::size_t variable;
  double gain;
  double beamwidth;
  double taper;
};
constexpr OffsetSense root_variables[] = {
    {aperture_variable, 1, -1, -1},
    {flare_variable, -1, 1, 1},
};

double sense(const OffsetSense& along, BeamTarget beam) {
  switch (beam) {
    case BeamTarget::gain: return along.gain;
    case BeamTarget::beamwidth: return along.beamwidth;
    case BeamTarget::taper: return along.taper;
    case BeamTarget::none:
    case BeamTarget::gain_range: break;
  }
  return 0;
}

// The beam target's root sought along each variable in turn, each from the best design on the
// beam error so far.
void polish_beam(const HornProblem& horn, const Requirements& requirements) {
  Evaluator& evaluator = *horn.evaluator;
  for (const OffsetSense& along : root_variables) {
    const std::optional<Point> from = evaluator.best_on(beam_objective);
    if (!from || evaluator.spent() || !horn.variables.free(along.variable)) continue;
    const Values start = values_of(*from);
    const auto offset_at = [&](double x) -> std::optional<RootSample> {
      Values v = start;
      v[along.variable] = x;
      const std::optional<double> offset =
          beam_offset(evaluator.candidate_at(point_of(v)), requirements);
      if (!offset) return std::nullopt;
      return RootSample{rounded_answer(x), *offset};
    };
    const std::optional<RootSample> first = offset_at(start[along.variable]);
    if (!first) return;
    const double lower = horn.variables.lower[along.variable];
    const double upper = horn.variables.upper[along.variable];
    const double step = -std::copysign(root_first_step * (upper - lower), first->f) *
                        sense(along, requirements.beam);
    find_root(offset_at, *first, {lower, upper, step, root_tolerance, root_trials});
  }
}

// Compass search on objective k from the best design on it so far, with at most `calls` asks.
void polish_by_compass(const HornProblem& horn, std::size_t k, int calls, unsigned seed) {
  Evaluator& evaluator = *horn.evaluator;
  const std::optional<Point> from = evaluator.best_on(k);
  if (!from) return;
  const pagmo::problem single{HornObjective{horn.evaluator, horn.variables, k}};
  pagmo::population start{single, 0u, seed};
  start.push_back(horn.variables.free_values(*from), {evaluator.batch({*from}).front()[k]});
  const pagmo::compass_search local{static_cast<unsigned>(calls), polish_first_step,
                                    polish_last_step, polish_step_reduction};
  local.evolve(start);
}

// The beam target's root, then the objective the choice minimises by compass search with what
// the budget leaves, round after round until the budget is spent or a round solves nothing new.
// Returns the designs it solved.
int polish(const HornProblem& horn, const Requirements& requirements, unsigned seed,
           const std::function<void()>& report) {
  Evaluator& evaluator = *horn.evaluator;
  const int before = evaluator.solved();
  for (int round_start = -1; !evaluator.spent() && evaluator.solved() != round_start;) {
    round_start = evaluator.solved();
    polish_beam(horn, requirements);
    report();
    const int left = evaluator.evaluations() - evaluator.solved();
    const int calls = evaluator.timed() ? polish_calls_for_time : polish_calls_per_design * left;
    if (calls <= 0 || evaluator.spent()) break;
    polish_by_compass(horn, tie_break_objective(requirements), calls, seed);
    report();
  }
  return evaluator.solved() - before;
}

}  // namespace

int population_size(const Budget& budget) {
  if (!budget.evaluations) return population_for_time;
  const int members = 4 * (*budget.evaluations / budget_per_member / 4);
  return std::clamp(members, least_population, most_population);
}

SearchResult search(const Requirements& requirements, const Bounds& bounds,
                    const SearchSettings& settings) {
  SearchResult result;
  auto evaluator = std::make_shared<Evaluator>(requirements, bounds, settings);
  if (!evaluator->ready()) {
    result.end = SearchEnd::failed;
    result.detail = "cannot make a scratch folder in /tmp for the designs' geometry files";
    return result;
  }
  result.population = population_size(settings.budget);
  const HornProblem horn = horn_problem(bounds, evaluator);
  const double mutation = 1.0 / static_cast<double>(horn.variables.free_count());
  const auto report = [&] {
    if (settings.report) settings.report(progress_of(*evaluator, settings, requirements));
  };
  // pagmo reports what it cannot work on by throwing.
  try {
    const pagmo::problem problem{horn};
    const pagmo::bfe batch{BatchEvaluator{}};
    pagmo::population population = spread_population(
        problem, batch, static_cast<std::size_t>(result.population), settings.seed);
    pagmo::nsga2 algorithm{1u, crossover, crossover_index, mutation, mutation_index, settings.seed};
    algorithm.set_bfe(batch);
    report();
    int idle = 0;  // generations in a row without a new design
    while (!evaluator->spent(1 - polish_share) && idle < 2) {
      const int before = evaluator->solved();
      population = algorithm.evolve(population);
      ++result.generations;
      report();
      idle = evaluator->solved() == before ? idle + 1 : 0;
    }
    result.polished = polish(horn, requirements, settings.seed, report);
    if (!evaluator->spent()) result.end = SearchEnd::converged;
  } catch (const std::exception& error) {
    result.end = SearchEnd::failed;
    result.detail = std::string("the search failed: ") + error.what();
    return result;
  }
  if (settings.stop != nullptr && settings.stop->load()) result.end = SearchEnd::stopped;
  result.candidates = evaluator->record();
  return result;
}

}  // namespace optimize
