/*
 * Writes what a search leaves in its output folder and solves the chosen horn once more for its
 * detailed results. write_search_files comes first and puts down the parameters, geometry,
 * candidate table, front table and chart. solve_chosen then reads the geometry back from that
 * folder, so it depends on that file being there, and returns a ChosenSolution that
 * write_chosen_results turns into result files and a page. Failures travel back as a detail text,
 * and a function stops at its first one. Designs are numbered from 1 in both tables, one above
 * their index in the candidates vector.
 */
#include "optimize/result_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>

#include "common/file_output/file_output.h"
#include "common/number_text/number_text.h"
#include "design/length_units.h"
#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "optimize/choice.h"
#include "simulation/modes_solution.h"
#include "simulation/result_files.h"
#include "simulation/result_page.h"
#include "solvers/plots/plots.h"

namespace optimize {

namespace {

namespace fs = std::filesystem;

// Recognises the names write_search_files produces; the chart has two because it is passed on as a
// stem without extension. A file added there must be added here too, or folder_owner's test will
// not know it.
bool own_file(std::string_view name) {
  for (std::string_view own :
       {parameter_file_name, geometry_file_name, candidates_file_name, front_file_name})
    if (name == own) return true;
  return name == std::string(front_chart_stem) + ".svg" ||
         name == std::string(front_chart_stem) + ".png";
}

// Seven significant digits for the figures in the tables; the answers of a design go through
// answer_text instead.
std::string number(double value) { return number_text::significant(value, 7); }

// The switch has no default, so a compiler can warn when a new status is left out. A status
// without a case of its own ends up as "not solved".
std::string status_name(CandidateStatus status) {
  switch (status) {
    case CandidateStatus::ok: return "solved";
    case CandidateStatus::no_horn: return "no horn";
    case CandidateStatus::too_long: return "too long";
    case CandidateStatus::too_wide: return "aperture too wide";
    case CandidateStatus::out_of_band: return "waveguide cuts off the band";
    case CandidateStatus::refused: return "refused by the solver";
    case CandidateStatus::not_solved: break;
  }
  return "not solved";
}

// A CSV field: quoted, with its quotes doubled, where it holds a comma, a quote or a line end.
std::string field(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // Line ends become spaces even inside the quotes, so a record stays on one line for readers
    // that split the file by lines. The quote character is doubled just below: a "b" is written as
    // "a ""b""".
    if (c == '\n' || c == '\r') c = ' ';
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

// The front holds indices into candidates, and n + 1 is the same design number as in the candidate
// table. The length comes from the figures, in the user's unit, and not from the length objective,
// which is in wavelengths.
void write_front(std::ostream& out, const std::vector<Candidate>& candidates,
                 const std::vector<std::size_t>& front, const Requirements& r) {
  out << "design,worst_s11_db,worst_cross_polar_db,beam_error,length,unit\n";
  for (std::size_t n : front) {
    const Objectives o = objectives(candidates[n], r);
    out << n + 1 << ',' << number(o[match_objective]) << ',' << number(o[cross_polar_objective])
        << ',' << number(o[beam_objective]) << ',' << number(candidates[n].figures.length) << ','
        << design::length_unit(candidates[n].answers.unit_choice).trimmed_name() << '\n';
  }
}

// Plots the front's objectives against horn length. The front arrives in index order, so a copy is
// sorted by length; otherwise the lines would run back and forth across the chart.
plots::Chart front_chart(const std::vector<Candidate>& candidates,
                         const std::vector<std::size_t>& front, const Requirements& r) {
  std::vector<std::size_t> by_length = front;
  std::sort(by_length.begin(), by_length.end(), [&](std::size_t a, std::size_t b) {
    return candidates[a].figures.length < candidates[b].figures.length;
  });
  plots::Curve s11{"S11 (dB)", {}, {}, plots::blue};
  plots::Curve cross{"cross-polar (dB)", {}, {}, plots::orange};
  plots::Curve beam{r.beam == BeamTarget::beamwidth ? "beam error (deg)" : "beam error (dB)",
                    {},
                    {},
                    plots::green,
                    plots::LineStyle::dashed};
  for (std::size_t n : by_length) {
    const Objectives o = objectives(candidates[n], r);
    // The three curves share their x values, so a length is added to each of them for every
    // design, followed by one y value per curve to keep the pairs aligned.
    for (plots::Curve* curve : {&s11, &cross, &beam})
      curve->x.push_back(candidates[n].figures.length);
    s11.y.push_back(o[match_objective]);
    cross.y.push_back(o[cross_polar_objective]);
    beam.y.push_back(o[beam_objective]);
  }
  // The unit of the first candidate labels the whole axis, which holds because a run uses a single
  // unit. The test for an empty list guards the call to front().
  const std::string unit(
      candidates.empty()
          ? ""
          : design::length_unit(candidates.front().answers.unit_choice).trimmed_name());
  plots::Chart chart{"Trade-off front: match, cross-polar level and beam error against length",
                     {"horn length (" + unit + ")", std::nullopt, 0},
                     {"dB (beam error: dB or degrees)", std::nullopt, 0},
                     {s11, cross},
                     true};
  // Without a beam target the beam objective is 0 for the solved designs, and the curve would be a
  // meaningless flat line.
  if (r.beam != BeamTarget::none) chart.curves.push_back(beam);
  return chart;
}

FilesWritten failed(const std::string& detail) { return {false, detail}; }

}  // namespace

// Writes a header and one row per candidate, solved or not. The rows are put together by position,
// so a column added to the header needs its value at the same place in both branches below.
void write_candidates(std::ostream& out, const std::vector<Candidate>& candidates,
                      const Requirements& r) {
  out << "design,status,waveguide_radius,waveguide_length,unit,frequency_ghz,ridge,flare_deg,"
         "aperture_wl,corrugations_per_wl,sections,length,aperture_radius,worst_s11_db,"
         "worst_s11_ghz,worst_cross_polar_db,gain_low_dbi,gain_centre_dbi,gain_high_dbi,"
         "beamwidth_10db_centre_deg,beam_error,design_warnings,requirements_met,missed_by,"
         "modes,converged,detail\n";
  for (std::size_t n = 0; n < candidates.size(); ++n) {
    const Candidate& c = candidates[n];
    const Answers& a = c.answers;
    const Figures& f = c.figures;
    out << n + 1 << ',' << field(status_name(c.status)) << ',' << answer_text(a.waveguide_radius)
        << ',' << answer_text(a.waveguide_length) << ','
        << design::length_unit(a.unit_choice).trimmed_name() << ',' << answer_text(a.frequency_ghz)
        << ',' << answer_text(a.ridge) << ',' << answer_text(a.flare_deg) << ','
        << answer_text(a.aperture_wl) << ',' << a.corrugations << ',' << f.sections << ','
        << number(f.length) << ',' << number(f.aperture_radius) << ',';
    // Only a solved candidate has verdicts and patterns worth printing. For the others the
    // solver's figures stay blank, while the warning count and the detail are still written.
    if (c.status == CandidateStatus::ok) {
      const std::vector<Verdict> said = verdicts(c, r);
      double missed = 0;
      int met = 0;
      // The misses are added up whatever their unit, a dB counting as much as a degree, which is
      // the measure choose works with. Misses of 0, 0.3 and 1.2 give "1 of 3" met and 1.5 missed.
      for (const Verdict& v : said) {
        missed += v.missed_by;
        met += v.met();
      }
      // The patterns stand in the order low, centre, high, so index 1 is the band's centre. The
      // beamwidth is the mean of its E and H planes: 40 and 44 degrees are written as 42.
      out << number(f.worst_s11_db) << ',' << number_text::ghz(f.worst_s11_hz) << ','
          << number(f.worst_cross_polar_db) << ',' << number(f.patterns[0].gain_dbi) << ','
          << number(f.patterns[1].gain_dbi) << ',' << number(f.patterns[2].gain_dbi) << ','
          << number((f.patterns[1].beamwidth_10db_e_deg + f.patterns[1].beamwidth_10db_h_deg) / 2)
          << ',' << number(objectives(c, r)[2]) << ',' << f.design_warnings << ',' << met << " of "
          << said.size() << ',' << number(missed) << ',' << f.modes << ','
          << (f.converged ? "yes" : "no") << ',';
    } else {
      out << ",,,,,,,,," << f.design_warnings << ",,,,,";
    }
    out << field(c.detail) << '\n';
  }
}

simulation::FolderOwner folder_owner() { return {"corrhorn-optimize", own_file}; }

FilesWritten write_search_files(const fs::path& folder, const std::vector<Candidate>& candidates,
                                const std::vector<std::size_t>& front, const Answers& chosen,
                                const GeometryWriter& writer, const Requirements& r) {
  // Produced before the first file is opened, so a failure here leaves the folder as it was.
  const std::string geometry = writer.text(chosen);
  if (geometry.empty()) return failed("cannot read back the chosen design's geometry file");
  const std::string parameters = parameter_text(chosen, geometry_file_name);
  // The functions capture by reference and are run in the loop right below, while everything they
  // refer to is still alive. The array's order is the order of writing.
  const std::pair<std::string_view, std::function<void(std::ostream&)>> files[] = {
      {parameter_file_name, [&](std::ostream& out) { out << parameters; }},
      {geometry_file_name, [&](std::ostream& out) { out << geometry; }},
      {candidates_file_name, [&](std::ostream& out) { write_candidates(out, candidates, r); }},
      {front_file_name, [&](std::ostream& out) { write_front(out, candidates, front, r); }},
  };
  // Stops at the first file that fails; those written before it stay in the folder.
  for (const auto& [name, writer_of] : files)
    if (const file_output::FileWrite written = file_output::write_file(folder / name, writer_of);
        !written.ok())
      return failed(written.detail);
  // An empty front has nothing to draw and still counts as success: its table then holds just the
  // header.
  if (front.empty()) return {};
  if (const plots::ChartWrite chart =
          plots::write_chart(front_chart(candidates, front, r), folder / front_chart_stem);
      chart.status != plots::ChartStatus::ok)
    return failed("cannot draw the front's chart: " + chart.detail);
  return {};
}

// Solves the horn as read back from the written geometry file, so the results belong to the file
// the user finds in the folder. The returned ok is set on the last step alone; before that, detail
// says what failed.
ChosenSolution solve_chosen(const fs::path& folder, const Requirements& r, int threads) {
  ChosenSolution chosen;
  const std::string input = (folder / geometry_file_name).string();
  const geometry_reader::LoadResult loaded = geometry_reader::load_file(input);
  const body::BodyBuild built = body::build_body(loaded.evaluated.horn);
  // The design frequency is optional in a geometry file and is dereferenced further down, so its
  // absence ends the work here.
  if (loaded.status != geometry_reader::LoadStatus::ok || !built.body ||
      !loaded.evaluated.horn.frequency_hz) {
    chosen.detail = input + ": cannot read back the chosen horn";
    return chosen;
  }
  // Uses the default point and pattern counts for the band, and the same pattern frequencies the
  // requirements are judged at.
  simulation::ModesRequest request;
  request.band_min_hz = r.band_min_hz;
  request.band_max_hz = r.band_max_hz;
  request.pattern_frequencies_hz = pattern_frequencies_hz(r);
  request.points = simulation::default_modes_points;
  request.band_patterns = simulation::default_band_patterns;
  request.threads = threads;
  const simulation::ModesSolution solved = simulation::solve_modes(*built.body, request);
  if (solved.simulation.status != simulation::SimulationStatus::ok) {
    chosen.detail = input + ": " + solved.simulation.detail;
    return chosen;
  }
  // What corrhorn-simulate records for the same run.
  simulation::Options options;
  // These fields must repeat the request that was solved, or the recorded run would not describe
  // the results beside it.
  options.input = input;
  options.modes = true;
  options.points = request.points;
  options.band_hz = std::pair{r.band_min_hz, r.band_max_hz};
  for (double hz : request.pattern_frequencies_hz) options.pattern_ghz.push_back(hz / 1e9);
  options.aperture = request.aperture;
  options.threads = threads;
  options.folder = folder;
  std::string freq;
  for (double hz : request.pattern_frequencies_hz)
    freq += (freq.empty() ? "" : ",") + number_text::ghz(hz);
  // Written as if the command were run inside the folder: the geometry goes by its bare name and
  // the output is ".", whereas options.input and options.folder keep the folder's path as this
  // program sees it.
  options.arguments = {std::string(geometry_file_name),
                       "--solver",
                       "modes",
                       "--band",
                       number_text::ghz(r.band_min_hz) + ":" + number_text::ghz(r.band_max_hz),
                       "--freq",
                       freq,
                       "--out",
                       "."};
  chosen.design_hz = *loaded.evaluated.horn.frequency_hz;
  chosen.summary = {
      folder, solved.model,
      simulation::RunRecord{options, chosen.design_hz, r.band_min_hz, r.band_max_hz, threads}};
  chosen.simulation = solved.simulation;
  chosen.ok = true;
  return chosen;
}

// Expects a solution whose ok is true, since the summary is not filled in otherwise. The page is
// written last, once the result files have succeeded, and is given the stems of the solution's
// patterns.
FilesWritten write_chosen_results(const ChosenSolution& chosen) {
  const simulation::ResultFiles written =
      simulation::write_result_files(chosen.summary, chosen.simulation);
  if (written.status != simulation::ResultFilesStatus::ok) return failed(written.detail);
  const file_output::FileWrite page =
      simulation::write_result_page({chosen.summary.folder, chosen.summary.run.options.input,
                                     simulation::pattern_stems(chosen.simulation)});
  if (!page.ok()) return failed(page.detail);
  return {};
}

}  // namespace optimize
