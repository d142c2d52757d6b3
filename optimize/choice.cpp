/*
 * Judges solved candidates against the requirements and picks one. verdicts turns a candidate's
 * figures into an entry for each requirement that is set, with the amount it is missed by; choose
 * adds up these misses and takes the smallest sum, and choose_in_full repeats that until the
 * winner's figures come from the full mode count. objectives gives the figures as numbers to
 * minimise, for trade_off_front and for the tie-break in choose. A candidate whose status is not
 * ok takes no part in the choice or the front.
 */
#include "optimize/choice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/number_text/number_text.h"
#include "common/physics/constants.h"
#include "design/length_units.h"

namespace optimize {

namespace {

std::string db(double value) { return number_text::fixed(value, 2) + " dB"; }
std::string dbi(double value) { return number_text::fixed(value, 2) + " dBi"; }
std::string degrees(double value) { return number_text::fixed(value, 1) + " deg"; }
std::string ghz(double hz) { return number_text::ghz(hz) + " GHz"; }

// A figure that is not a number misses by this much: the solver gave none.
constexpr double missing_figure = 1e3;

// Infinities of either sign count as missing, like NaN. The result is finite, so sums and
// comparisons of misses stay ordered: against an S11 limit of -25 dB a missing figure misses by
// 1025 dB.
double finite_or_missing(double value) { return std::isfinite(value) ? value : missing_figure; }

// The -10 dB beamwidth, mean of the E and H planes.
double beamwidth_10db(const simulation::BandFigure& f) {
  return (f.beamwidth_10db_e_deg + f.beamwidth_10db_h_deg) / 2;
}

// NaN, not zero, stands for absent efficiencies, so that the finiteness test in beam_offset can
// tell them from a real taper.
double edge_taper(const simulation::BandFigure& f) {
  return f.efficiencies ? f.efficiencies->edge_taper_db : std::numeric_limits<double>::quiet_NaN();
}

// Relies on the order of patterns: lower edge, centre, upper edge. The callers reach this only
// after checking that the status is ok.
const simulation::BandFigure& centre(const Figures& f) { return f.patterns[1]; }

// How far the beam is from its target: dB or degrees, 0 on it.
double beam_error(const Figures& f, const Requirements& r) {
  // No tolerance is taken off here. beam_verdict subtracts it, while objectives uses the raw
  // distance, so the front still tells apart two beams that are both within tolerance.
  double error = 0;
  switch (r.beam) {
    case BeamTarget::none: break;
    case BeamTarget::gain: error = std::abs(centre(f).gain_dbi - r.gain_dbi); break;
    // The worst excursion outside the range over the pattern frequencies. For 20 to 22 dBi and
    // gains of 19.6, 21 and 22.3 the excursions are 0.4, below zero and 0.3, so the error is 0.4;
    // inside the range it stays at the initial 0.
    case BeamTarget::gain_range:
      for (const simulation::BandFigure& p : f.patterns)
        error = std::max({error, r.gain_min_dbi - p.gain_dbi, p.gain_dbi - r.gain_max_dbi});
      break;
    case BeamTarget::beamwidth:
      error = std::abs(beamwidth_10db(centre(f)) - r.beamwidth_deg);
      break;
    case BeamTarget::taper:
      for (const simulation::BandFigure& p : f.patterns)
        error = std::max(error, std::abs(edge_taper(p) - r.taper_db));
      break;
  }
  return std::isnan(error) ? missing_figure : error;
}

// The miss is what remains of beam_error beyond the tolerance, clamped at 0 so that a beam within
// it counts as exactly met. A gain range has no tolerance, its limits being the allowance already.
Verdict beam_verdict(const Figures& f, const Requirements& r) {
  const double error = beam_error(f, r);
  // Lists one figure at each pattern frequency, separated by commas: `figure` picks the number and
  // `text` adds its unit.
  const auto across = [&f](auto figure, auto text) {
    std::string said;
    for (const simulation::BandFigure& p : f.patterns)
      said += (said.empty() ? "" : ", ") + text(figure(p)) + " at " + ghz(p.frequency_hz);
    return said;
  };
  switch (r.beam) {
    case BeamTarget::gain:
      return {
          "gain " + dbi(r.gain_dbi) + " +-" + db(gain_tolerance_db) + " at " + ghz(r.centre_hz()),
          dbi(centre(f).gain_dbi), std::max(0.0, error - gain_tolerance_db), "dB"};
    case BeamTarget::gain_range:
      return {"gain " + dbi(r.gain_min_dbi) + " to " + dbi(r.gain_max_dbi) + " across the band",
              across([](const simulation::BandFigure& p) { return p.gain_dbi; }, dbi), error, "dB"};
    case BeamTarget::beamwidth: {
      const double tolerance = beamwidth_tolerance * r.beamwidth_deg;
      return {"-10 dB beamwidth " + degrees(r.beamwidth_deg) + " +-" + degrees(tolerance) + " at " +
                  ghz(r.centre_hz()),
              degrees(beamwidth_10db(centre(f))), std::max(0.0, error - tolerance), "deg"};
    }
    case BeamTarget::taper:
      return {"edge taper " + db(r.taper_db) + " +-" + db(taper_tolerance_db) + " at " +
                  degrees(r.taper_angle_deg) + " across the band",
              across(edge_taper, db), std::max(0.0, error - taper_tolerance_db), "dB"};
    case BeamTarget::none: break;
  }
  return {};
}

}  // namespace

// The order of the entries depends on the requirements alone, so index k means the same
// requirement for every solved candidate; choose counts by that index. An empty result makes
// choose skip the candidate.
std::vector<Verdict> verdicts(const Candidate& c, const Requirements& r) {
  if (c.status != CandidateStatus::ok) return {};
  const Figures& f = c.figures;
  const std::string unit(design::length_unit(c.answers.unit_choice).trimmed_name());
  std::vector<Verdict> said;
  if (r.beam != BeamTarget::none) said.push_back(beam_verdict(f, r));
  if (r.s11_db)
    said.push_back({"S11 at most " + db(*r.s11_db) + " across the band",
                    db(f.worst_s11_db) + " at " + ghz(f.worst_s11_hz),
                    std::max(0.0, finite_or_missing(f.worst_s11_db) - *r.s11_db), "dB"});
  if (r.cross_polar_db)
    said.push_back({"cross-polar peak at most " + db(*r.cross_polar_db) + " across the band",
                    db(f.worst_cross_polar_db),
                    std::max(0.0, finite_or_missing(f.worst_cross_polar_db) - *r.cross_polar_db),
                    "dB"});
  // The limits are kept by every solved candidate: those beyond them are not solved.
  if (r.max_length)
    said.push_back({"length at most " + number_text::significant(*r.max_length, 6) + " " + unit,
                    number_text::significant(f.length, 6) + " " + unit, 0, unit});
  if (r.max_aperture)
    said.push_back(
        {"aperture radius at most " + number_text::significant(*r.max_aperture, 6) + " " + unit,
         number_text::significant(f.aperture_radius, 6) + " " + unit, 0, unit});
  return said;
}

// Signed, unlike beam_error: positive when the figure is above its target. A gain range has no
// single target to be offset from, so it gives nothing.
std::optional<double> beam_offset(const Candidate& c, const Requirements& r) {
  if (c.status != CandidateStatus::ok) return std::nullopt;
  const Figures& f = c.figures;
  double offset = std::numeric_limits<double>::quiet_NaN();
  switch (r.beam) {
    case BeamTarget::none:
    case BeamTarget::gain_range: return std::nullopt;
    case BeamTarget::gain: offset = centre(f).gain_dbi - r.gain_dbi; break;
    case BeamTarget::beamwidth: offset = beamwidth_10db(centre(f)) - r.beamwidth_deg; break;
    case BeamTarget::taper: {
      // Starting from opposite infinities, the first taper sets both extremes. Their midpoint is
      // compared with the target: tapers of -14, -12 and -11 dB against -12 give -12.5 + 12 = -0.5
      // dB. At offset 0 the two extremes miss the target equally.
      double least = std::numeric_limits<double>::infinity();
      double largest = -least;
      for (const simulation::BandFigure& p : f.patterns) {
        if (!std::isfinite(edge_taper(p))) return std::nullopt;
        least = std::min(least, edge_taper(p));
        largest = std::max(largest, edge_taper(p));
      }
      offset = (least + largest) / 2 - r.taper_db;
      break;
    }
  }
  if (!std::isfinite(offset)) return std::nullopt;
  return offset;
}

// Smaller is better in all four. Their order has to agree with the indices that
// tie_break_objective returns.
Objectives objectives(const Candidate& c, const Requirements& r) {
  if (c.status != CandidateStatus::ok)
    return {unsolved_objective, unsolved_objective, unsolved_objective, unsolved_objective};
  const Figures& f = c.figures;
  const double metres = design::length_unit(c.answers.unit_choice).metres;
  // The wavelength is divided by the unit's size in metres to match f.length, which makes the
  // ratio independent of the unit chosen. At 30 GHz, with a unit of 0.001 m, the wavelength is
  // about 10 units and a length of 100 gives about 10.
  const double centre_wavelength = physics::speed_of_light / r.centre_hz() / metres;
  return {finite_or_missing(f.worst_s11_db), finite_or_missing(f.worst_cross_polar_db),
          beam_error(f, r), f.length / centre_wavelength};
}

std::vector<std::size_t> trade_off_front(const std::vector<Candidate>& candidates,
                                         const Requirements& r) {
  std::vector<Objectives> values;
  // Parallel to `values`: solved[i] is the position in `candidates` of the objectives in
  // values[i], and the front returns such positions in increasing order.
  std::vector<std::size_t> solved;
  for (std::size_t n = 0; n < candidates.size(); ++n)
    if (candidates[n].status == CandidateStatus::ok) {
      solved.push_back(n);
      values.push_back(objectives(candidates[n], r));
    }
  // One worse objective is enough to rule out dominance, and at least one must be strictly better.
  // Candidates with equal objectives therefore do not remove each other, and comparing one with
  // itself is harmless.
  const auto dominates = [](const Objectives& a, const Objectives& b) {
    bool better = false;
    for (int k = 0; k < objective_count; ++k) {
      if (a[k] > b[k]) return false;
      better = better || a[k] < b[k];
    }
    return better;
  };
  std::vector<std::size_t> front;
  for (std::size_t i = 0; i < solved.size(); ++i) {
    bool dominated = false;
    for (std::size_t j = 0; j < solved.size() && !dominated; ++j)
      dominated = dominates(values[j], values[i]);
    if (!dominated) front.push_back(solved[i]);
  }
  return front;
}

// Without an S11 limit the match adds nothing to the total miss, so it is weighed here instead.
// With a limit it is already judged, and the shorter horn wins.
std::size_t tie_break_objective(const Requirements& r) {
  return r.s11_db ? length_objective : match_objective;
}

Choice choose(const std::vector<Candidate>& candidates, const Requirements& r) {
  Choice choice;
  // Total miss, then the tie-break: the match when it is minimised, else the length.
  double best_miss = std::numeric_limits<double>::infinity();
  double best_tie = std::numeric_limits<double>::infinity();
  std::vector<int> met_count;
  for (std::size_t n = 0; n < candidates.size(); ++n) {
    const std::vector<Verdict> said = verdicts(candidates[n], r);
    if (said.empty()) continue;
    // Sizes the counts at the first solved candidate; later calls change nothing, as the number of
    // verdicts is the same.
    met_count.resize(said.size(), 0);
    double miss = 0;
    for (std::size_t k = 0; k < said.size(); ++k) {
      // Misses are added as plain numbers whatever their unit: 1.5 dB of S11 and 2 degrees of
      // beamwidth make 3.5.
      miss += said[k].missed_by;
      met_count[k] += said[k].met();
    }
    const Objectives o = objectives(candidates[n], r);
    const double tie = o[tie_break_objective(r)];
    // Strict comparisons keep the earlier candidate on a full tie. Exact equality matters mostly
    // at 0, which the clamped misses reach exactly, so among candidates that meet everything the
    // tie-break decides.
    if (miss < best_miss || (miss == best_miss && tie < best_tie)) {
      best_miss = miss;
      best_tie = tie;
      choice.chosen = n;
      choice.verdicts = said;
    }
  }
  if (!choice.chosen) return choice;
  choice.all_met = best_miss == 0;
  if (choice.all_met) return choice;
  // Finds the requirement that holds the choice back: of those the chosen candidate misses, the
  // one met by the fewest solved candidates, and on equal counts the one missed by more. Entry 0
  // is just a start; if it is met, the first missed one replaces it.
  std::size_t binding = 0;
  for (std::size_t k = 0; k < choice.verdicts.size(); ++k) {
    const bool fewer = met_count[k] < met_count[binding];
    const bool as_few_missed_more =
        met_count[k] == met_count[binding] &&
        choice.verdicts[k].missed_by > choice.verdicts[binding].missed_by;
    if (!choice.verdicts[k].met() &&
        (choice.verdicts[binding].met() || fewer || as_few_missed_more))
      binding = k;
  }
  choice.binding = choice.verdicts[binding].requirement;
  choice.met_by = met_count[binding];
  return choice;
}

Choice choose_in_full(std::vector<Candidate>& candidates, const Requirements& requirements,
                      const GeometryWriter& writer) {
  for (;;) {
    Choice choice = choose(candidates, requirements);
    // Figures from a reduced mode count may shift when solved again, so a winner is accepted only
    // once its own are from the full count.
    if (!choice.chosen || candidates[*choice.chosen].figures.full_count) return choice;
    Candidate& chosen = candidates[*choice.chosen];
    // Replaces the entry in the caller's vector, so the next pass ranks the new figures against
    // the rest and another candidate may win. Should the new solution not be ok, choose passes
    // over it.
    chosen = solved_in_full(chosen, requirements, writer);
  }
}

}  // namespace optimize
