/*
 * Turns a finished search and the choice made from it into plain text on a caller's stream,
 * computing little beyond the count of solved designs. The output runs from the search totals
 * through the verdicts to the chosen design, and stops after the totals when nothing was chosen.
 * The choice refers to its design by index, so it must have been made from this same result's
 * candidates, in the same order.
 */
#include "optimize/result_lines.h"

#include "common/number_text/number_text.h"
#include "design/length_units.h"

namespace optimize {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out an end added
// later; failed leaves the switch for the final return.
std::string end_text(const SearchResult& result) {
  switch (result.end) {
    case SearchEnd::budget: return "the budget spent";
    case SearchEnd::converged: return "no new design to solve";
    case SearchEnd::stopped: return "stopped on request";
    case SearchEnd::failed: break;
  }
  return "failed";
}

}  // namespace

// The ridge is printed as a length in the design's own unit, while the aperture radius is in
// wavelengths. The section count comes from the figures, not from the answers.
std::string answers_line(const Candidate& c) {
  const Answers& a = c.answers;
  const std::string unit(design::length_unit(a.unit_choice).trimmed_name());
  return "waveguide radius " + answer_text(a.waveguide_radius) + " " + unit + ", length " +
         answer_text(a.waveguide_length) + " " + unit + "; design frequency " +
         answer_text(a.frequency_ghz) + " GHz; ridge " + answer_text(a.ridge) + " " + unit +
         "; flare " + answer_text(a.flare_deg) + " deg; aperture radius " +
         answer_text(a.aperture_wl) + " wavelengths; " + std::to_string(a.corrugations) +
         " corrugations per wavelength (" + std::to_string(c.figures.sections) + " sections)";
}

void write_result_lines(std::ostream& out, const SearchResult& result, const Choice& choice,
                        const Requirements& r) {
  // Candidates also hold designs that were refused: 40 candidates with 3 refused print as 40
  // evaluated, 37 solved.
  int solved = 0;
  for (const Candidate& c : result.candidates) solved += c.status == CandidateStatus::ok;
  out << "search: " << result.candidates.size() << " designs evaluated, " << solved
      << " solved, in " << result.generations << " generations of " << result.population
      << " and a polish of " << result.polished << " (" << end_text(result) << ")\n";
  // This return must stay ahead of the dereference below, since an empty choice has no index to
  // follow.
  if (!choice.chosen) {
    out << "no design could be solved within the bounds\n";
    return;
  }
  const Candidate& c = result.candidates[*choice.chosen];
  for (const Verdict& v : choice.verdicts) {
    out << "requirement " << v.requirement << ": ";
    if (v.met())
      out << "met, " << v.achieved << '\n';
    else
      out << "missed by " << number_text::fixed(v.missed_by, 2) << ' ' << v.unit << ", "
          << v.achieved << '\n';
  }
  // Indexes count from zero and printed design numbers from one, so index 0 is design 1.
  if (choice.all_met)
    out << "every requirement met by design " << *choice.chosen + 1 << '\n';
  else
    out << "no design meets every requirement: the binding one is " << choice.binding << " (met by "
        << choice.met_by << " of " << solved << " designs solved); the best "
        << "compromise is design " << *choice.chosen + 1 << '\n';
  out << "design: " << answers_line(c) << '\n';
  const Figures& f = c.figures;
  // The length and aperture radius below are labelled with the chosen design's own unit.
  const std::string unit(design::length_unit(c.answers.unit_choice).trimmed_name());
  out << "figures: worst S11 " << number_text::fixed(f.worst_s11_db, 2) << " dB at "
      << number_text::ghz(f.worst_s11_hz) << " GHz; worst cross-polar peak "
      << number_text::fixed(f.worst_cross_polar_db, 2) << " dB; length "
      << number_text::significant(f.length, 5) << ' ' << unit << "; aperture radius "
      << number_text::significant(f.aperture_radius, 5) << ' ' << unit << '\n';
  for (const simulation::BandFigure& p : f.patterns) {
    out << "pattern at " << number_text::ghz(p.frequency_hz) << " GHz: gain "
        << number_text::fixed(p.gain_dbi, 2) << " dBi, -10 dB beamwidth E "
        << number_text::fixed(p.beamwidth_10db_e_deg, 1) << " deg H "
        << number_text::fixed(p.beamwidth_10db_h_deg, 1) << " deg, cross-polar peak "
        << number_text::fixed(p.cross_polar_peak_db, 2) << " dB";
    // Efficiencies are optional, so a pattern without them ends its line at the cross-polar peak.
    if (p.efficiencies)
      out << ", edge taper " << number_text::fixed(p.efficiencies->edge_taper_db, 2) << " dB at "
          << number_text::fixed(r.taper_angle_deg, 1) << " deg";
    out << '\n';
  }
}

}  // namespace optimize
