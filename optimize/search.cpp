#include "optimize/search.h"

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
#include <thread>

#include "common/number_text/number_text.h"
#include "optimize/choice.h"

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
constexpr int budget_per_member = 10;
constexpr int least_population = 8;
constexpr int most_population = 32;
constexpr int population_for_time = 16;

// A Point's members in order, as an array.
using Values = std::array<double, variable_count>;

Point point_of(const Values& v) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }

// Every design asked for, solved once: the same answers again give the same figures. Designs
// of a batch are numbered in the batch's order before they are solved side by side, so that
// the record does not depend on which thread finished first.
class Evaluator {
 public:
  Evaluator(const Requirements& requirements, const Bounds& bounds, const SearchSettings& settings)
      : requirements_(requirements), bounds_(bounds), settings_(settings), start_(Clock::now()) {}

  bool ready() const { return writer_.ready(); }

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
        fresh.push_back(candidates_.size() - 1);
      }
    }
    solve(fresh);
    std::vector<Objectives> values;
    const std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t slot : slots) values.push_back(objectives(candidates_[slot], requirements_));
    // Designs left unsolved by a stop are asked again should the search go on.
    for (std::size_t slot : fresh)
      if (candidates_[slot].status == CandidateStatus::not_solved)
        known_.erase(parameter_text(candidates_[slot].answers, ""));
    return values;
  }

  // Whether no more designs may be solved: a stop, the time or the evaluations spent.
  bool spent() const {
    if (settings_.stop != nullptr && settings_.stop->load()) return true;
    if (settings_.budget.seconds && elapsed_s() >= *settings_.budget.seconds) return true;
    const int most = settings_.budget.evaluations.value_or(most_budget_evaluations);
    return solved_.load() >= most;
  }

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
    std::pair<pagmo::vector_double, pagmo::vector_double> bounds;
    for (std::size_t n = 0; n < variable_count; ++n)
      if (variables.free(n)) {
        bounds.first.push_back(variables.lower[n]);
        bounds.second.push_back(variables.upper[n]);
      }
    return bounds;
  }
  pagmo::vector_double::size_type get_nobj() const { return objective_count; }
  pagmo::vector_double::size_type get_nix() const {
    return variables.free(variable_count - 1) ? 1 : 0;
  }
  std::string get_name() const { return "corrhorn design"; }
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
    pagmo::population population{problem, batch,
                                 static_cast<pagmo::population::size_type>(result.population),
                                 settings.seed};
    pagmo::nsga2 algorithm{1u, crossover, crossover_index, mutation, mutation_index, settings.seed};
    algorithm.set_bfe(batch);
    report();
    int idle = 0;  // generations in a row without a new design
    while (!evaluator->spent()) {
      const int before = evaluator->solved();
      population = algorithm.evolve(population);
      ++result.generations;
      report();
      idle = evaluator->solved() == before ? idle + 1 : 0;
      if (idle == 2) {
        result.end = SearchEnd::converged;
        break;
      }
    }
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
