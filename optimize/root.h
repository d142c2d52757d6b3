// A root of a function of one variable within an interval, from few evaluations: secant steps,
// kept within a bracket once the function changes sign (the Illinois variant of regula falsi).
// The polish seeks a beam target's root with it, where each evaluation is a horn solved.
#pragma once

#include <functional>
#include <optional>

namespace optimize {

struct RootSample {
  double x = 0;
  double f = 0;
};

struct RootSearch {
  double lower = 0;
  double upper = 0;
  double first_step = 0;  // signed: the first trial is the start's x plus this, within the bounds
  double tolerance = 0;   // a sample with |f| at most this ends the search
  int most_trials = 0;    // evaluations of f
};

// f at x: the point it evaluated (x as it can be represented, rounded) and its value; nothing when
// it cannot be evaluated, which ends the search.
using RootFunction = std::function<std::optional<RootSample>(double x)>;

// The sample of least |f| among the start and the trials. A trial that lands on a point already
// sampled ends the search: the variable's resolution is reached.
RootSample find_root(const RootFunction& f, RootSample start, const RootSearch& search);

}  // namespace optimize
