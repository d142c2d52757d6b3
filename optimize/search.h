// The search: NSGA-II (pagmo2) over corrhorn's answers within the bounds from a Latin hypercube,
// each generation's designs solved side by side, the designs missing a requirement ranked behind
// those meeting all; then, for the budget's last quarter, a polish of what the requirements ask
// for: the beam target's root by secant steps, then compass search (pagmo2) on the objective the
// choice minimises; until the budget is spent or a stop is asked for.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "optimize/candidate.h"
#include "optimize/command_line.h"

namespace optimize {

struct SearchProgress {
  int evaluated = 0;  // designs solved so far
  double elapsed_s = 0;
  double left_s = -1;  // estimated; below 0 while unknown
  double done = 0;     // of the budget, 0 to 1
  std::string best;    // the best design so far, in a few words
};

struct SearchSettings {
  Budget budget;
  unsigned seed = 1;
  int threads = 1;
  const std::atomic<bool>* stop = nullptr;            // set: no new design is solved
  std::function<void(const SearchProgress&)> report;  // after each generation
};

enum class SearchEnd {
  budget,     // the budget was spent
  converged,  // two generations in a row, then a round of the polish, brought no new design
  stopped,    // a stop was asked for
  failed,     // `detail`: the search could not start
};

struct SearchResult {
  SearchEnd end = SearchEnd::budget;
  std::string detail;
  std::vector<Candidate> candidates;  // every design solved or refused, in the order searched
  int population = 0;
  int generations = 0;
  int polished = 0;  // designs solved by the polish
};

// The search's population for a budget: a multiple of four (NSGA-II's), 8 to 32.
int population_size(const Budget& budget);

SearchResult search(const Requirements& requirements, const Bounds& bounds,
                    const SearchSettings& settings);

}  // namespace optimize
