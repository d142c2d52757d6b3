// The requirements weighed: each candidate's figures against each requirement, the four
// objectives of the trade-off, and the design chosen from all candidates.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "optimize/candidate.h"
#include "optimize/command_line.h"

namespace optimize {

// One requirement against a candidate's figures.
struct Verdict {
  std::string requirement;  // "gain 15 dBi +-0.5 dB at 10 GHz"
  std::string achieved;     // "14.8 dBi"
  double missed_by = 0;     // 0 when met; else by how much, in the requirement's unit
  std::string unit;         // of missed_by: "dB", "deg", the length unit
  bool met() const { return missed_by == 0; }
};

// Every requirement in the order of the command line's options: the beam target, S11,
// cross-polar level, then the length and aperture limits. Empty for a candidate not solved.
std::vector<Verdict> verdicts(const Candidate& candidate, const Requirements& requirements);

// The trade-off, each minimised: worst S11 in the band (dB), worst cross-polar peak (dB), the
// beam's distance from its target (dB or degrees; 0 without one), the length in wavelengths at
// the band's centre. A candidate not solved lies far behind every solved one.
inline constexpr int objective_count = 4;
using Objectives = std::array<double, objective_count>;
inline constexpr double unsolved_objective = 1e6;
// Each objective's place in Objectives.
inline constexpr std::size_t match_objective = 0;
inline constexpr std::size_t cross_polar_objective = 1;
inline constexpr std::size_t beam_objective = 2;
inline constexpr std::size_t length_objective = 3;
Objectives objectives(const Candidate& candidate, const Requirements& requirements);

// The beam's signed offset from its target, whose root makes the beam error least along one
// variable: the centre gain less G (dB), the centre -10 dB beamwidth less B (degrees), or the
// middle of the edge taper's offsets from T across the pattern frequencies, (largest + least) / 2
// (dB), where the worst offset is the least its spread allows. Nothing for a gain range, which
// has no root, without a target, or for a candidate not solved.
std::optional<double> beam_offset(const Candidate& candidate, const Requirements& requirements);

// The indices of the solved candidates no other solved candidate dominates, in index order.
std::vector<std::size_t> trade_off_front(const std::vector<Candidate>& candidates,
                                         const Requirements& requirements);

struct Choice {
  std::optional<std::size_t> chosen;  // nothing when no candidate was solved
  bool all_met = false;
  std::vector<Verdict> verdicts;  // the chosen candidate's
  // When not all are met: the requirement the fewest candidates met, then the one the chosen
  // design misses by most.
  std::string binding;
  int met_by = 0;  // candidates that met the binding requirement
};

// The objective the choice minimises among the candidates meeting every requirement: the match
// when S11 is minimised, else the length.
std::size_t tie_break_objective(const Requirements& requirements);

// The solved candidate missing its requirements by the least in total (a dB and a degree
// count alike); among those meeting all, the best match
// when S11 is minimised, else the shortest.
Choice choose(const std::vector<Candidate>& candidates, const Requirements& requirements);

// The choice with the chosen candidate's figures those of the rule's full count: a chosen design
// the search solved short of it is solved again in place and the choice made again, until the
// chosen one stands as the full count gives it.
Choice choose_in_full(std::vector<Candidate>& candidates, const Requirements& requirements,
                      const GeometryWriter& writer);

}  // namespace optimize
