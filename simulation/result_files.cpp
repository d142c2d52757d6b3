/*
 * Writes a finished simulation to its folder as CSV tables and a JSON summary, then has the plots
 * drawn. write_result_files runs the steps in a fixed order and returns at the first failure, so
 * the summary is reached only after the tables have been written. The band figures and the pattern
 * stems are derived from the same simulation wherever they are needed, which keeps the tables, the
 * summary and the file names in agreement. result_file_name is the reverse of the naming: it
 * recognises the names that the writing side produces, so the two must change together.
 */
#include "simulation/result_files.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>

#include "common/file_output/file_output.h"
#include "common/number_text/number_text.h"
#include "common/version/version.h"
#include "simulation/band_figures.h"
#include "simulation/far_field_file.h"
#include "simulation/result_page.h"
#include "simulation/result_plots.h"

namespace simulation {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A figure for JSON: null when it is not a number (a beam that never falls that far).
json figure(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

// The "model" object: the solver and its figures.
json model_object(const FdtdModel& fdtd, const Simulation& simulation) {
  // The energy comes from the last progress report, so it tells how far the fields had decayed
  // when the run ended.
  return {{"solver", "fdtd"},
          {"grid", fdtd.grid},
          {"cells", fdtd.cells},
          {"timesteps", fdtd.timesteps},
          {"mesh_lines", fdtd.mesh_lines},
          {"wall_seconds", simulation.wall_seconds},
          {"last_energy_db", last_report(simulation).energy_db}};
}

// The length of the S11 curve stands beside s11_solved so that a reader can tell how many points
// came from the fit: 201 frequencies with 40 solved leave 161 interpolated.
json model_object(const ModesModel& modes, const Simulation& simulation) {
  return {{"solver", "modes"},
          {"modes_in_widest_bore", modes.modes_in_widest_bore},
          {"converged", modes.converged},
          {"patterns_extrapolated_from", modes.patterns_extrapolated_from},
          {"bore_modes", modes.bore_modes},
          {"slot_modes", modes.slot_modes},
          {"aperture", aperture_load_name(modes.aperture)},
          {"outside", modes.outside},
          {"frequencies", simulation.s11.size()},
          {"s11_solved", modes.s11_solved},
          {"s11_interpolation", modes.s11_interpolation},
          {"wall_seconds", simulation.wall_seconds}};
}

// The "run" object: what produced the results, as given and as resolved.
json run_object(const RunRecord& run) {
  // Options hold what was asked for, while the thread count, design frequency and band are taken
  // from the run record. An optional setting that was not given becomes null rather than a made-up
  // default.
  const Options& o = run.options;
  json options = {{"solver", o.modes ? "modes" : "fdtd"},
                  {"points", o.points ? json(*o.points) : json(nullptr)},
                  {"pattern_frequencies_ghz", o.pattern_ghz},
                  {"threads", run.threads}};
  // Only the settings of the solver that ran are recorded, so a reader must look at "solver"
  // before expecting keys such as "mesh" or "aperture".
  if (o.modes) {
    options["aperture"] = aperture_load_name(o.aperture);
    options["outside"] = o.outside;
    options["s11_tolerance"] = o.s11_tolerance ? json(*o.s11_tolerance) : json(nullptr);
  } else {
    options["mesh"] = mesh_name(o.mesh);
    options["grid"] = grid_name(o.grid);
    options["full"] = o.full;
    // Zero or less means that no timestep count was given, and is written as null.
    options["timesteps"] = o.timesteps > 0 ? json(o.timesteps) : json(nullptr);
    options["keep"] = o.keep;
  }
  return {{"tool", "corrhorn-simulate"},
          {"version", version::number},
          {"input", o.input},
          {"arguments", o.arguments},
          {"design_frequency_ghz", run.design_hz / 1e9},
          {"band_ghz", {run.band_min_hz / 1e9, run.band_max_hz / 1e9}},
          {"options", options}};
}

// An empty result carries through to the band figures and the CSV columns as "no efficiencies". A
// half-angle of 60 degrees becomes about 1.047 rad.
std::optional<double> half_angle_rad(const RunRecord& run) {
  if (!run.options.half_angle_deg) return std::nullopt;
  return *run.options.half_angle_deg * std::numbers::pi / 180;
}

// The band's figures, one row per frequency; the efficiencies' columns with a half-angle only.
void write_band(std::ostream& out, const std::vector<BandFigure>& band, bool efficiencies) {
  // The names here must stay in the order in which the loops below write the values, since nothing
  // else ties a column to its figure.
  out << "frequency_ghz,s11_db,directivity_dbi,gain_dbi,realized_gain_dbi,beamwidth_3db_e_deg,"
         "beamwidth_3db_h_deg,beamwidth_10db_e_deg,beamwidth_10db_h_deg,cross_polar_peak_db,"
         "phase_centre_e_mm,phase_centre_h_mm,phase_centre_mm";
  // The same flag governs the header and the rows, so their column counts agree whatever a single
  // row holds.
  if (efficiencies)
    out << ",edge_taper_db,spillover,illumination,phase,polarisation,aperture_efficiency";
  out << '\n';
  for (const BandFigure& f : band) {
    // Six decimals of a GHz resolve 1 kHz, so closer frequencies can look equal in this column.
    out << number_text::fixed(f.frequency_hz / 1e9, 6);
    for (double value : {f.s11_db, f.directivity_dbi, f.gain_dbi, f.realized_gain_dbi,
                         f.beamwidth_3db_e_deg, f.beamwidth_3db_h_deg, f.beamwidth_10db_e_deg,
                         f.beamwidth_10db_h_deg, f.cross_polar_peak_db})
      out << ',' << number_text::fixed(value, 3);
    for (double metres :
         {f.phase_centre.e_plane_m, f.phase_centre.h_plane_m, f.phase_centre.mean_m})
      out << ',' << number_text::fixed(metres * 1e3, 3);
    if (efficiencies) {
      // A row without efficiencies still fills its columns, with NAN, so that the table stays
      // rectangular.
      const feed::FeedEfficiencies e =
          f.efficiencies.value_or(feed::FeedEfficiencies{NAN, NAN, NAN, NAN, NAN, NAN, NAN});
      out << ',' << number_text::fixed(e.edge_taper_db, 3);
      for (double factor : {e.spillover, e.illumination, e.phase, e.polarisation, e.product})
        out << ',' << number_text::fixed(factor, 5);
    }
    out << '\n';
  }
}

// The band's figures for summary.json.
json band_array(const std::vector<BandFigure>& band) {
  json out = json::array();
  for (const BandFigure& f : band) {
    json row = {{"frequency_ghz", f.frequency_hz / 1e9},
                {"s11_db", figure(f.s11_db)},
                {"directivity_dbi", figure(f.directivity_dbi)},
                {"gain_dbi", figure(f.gain_dbi)},
                {"realized_gain_dbi", figure(f.realized_gain_dbi)},
                {"beamwidth_3db_e_deg", figure(f.beamwidth_3db_e_deg)},
                {"beamwidth_3db_h_deg", figure(f.beamwidth_3db_h_deg)},
                {"beamwidth_10db_e_deg", figure(f.beamwidth_10db_e_deg)},
                {"beamwidth_10db_h_deg", figure(f.beamwidth_10db_h_deg)},
                {"cross_polar_peak_db", figure(f.cross_polar_peak_db)},
                {"phase_centre_e_mm", figure(f.phase_centre.e_plane_m * 1e3)},
                {"phase_centre_h_mm", figure(f.phase_centre.h_plane_m * 1e3)},
                {"phase_centre_mm", figure(f.phase_centre.mean_m * 1e3)}};
    // Here the keys are left out when there are no efficiencies, unlike the CSV, where the columns
    // stay. A key that is present can still be null if its figure is not finite.
    if (f.efficiencies) {
      const feed::FeedEfficiencies& e = *f.efficiencies;
      row["edge_taper_db"] = figure(e.edge_taper_db);
      row["spillover"] = figure(e.spillover);
      row["illumination"] = figure(e.illumination);
      row["phase"] = figure(e.phase);
      row["polarisation"] = figure(e.polarisation);
      row["aperture_efficiency"] = figure(e.product);
    }
    out.push_back(row);
  }
  return out;
}

// How the band's feed figures were read.
json feed_object(const RunRecord& run) {
  // The fit level is formatted from the constant itself, so this description follows if the
  // constant changes.
  json out = {
      {"phase_centre", "least-squares fit of the far-field phase over the main beam down to " +
                           number_text::significant(feed::phase_fit_level_db, 3) +
                           " dB in the E and H planes; distance behind the aperture plane"},
      {"half_angle_deg",
       run.options.half_angle_deg ? json(*run.options.half_angle_deg) : json(nullptr)}};
  if (run.options.half_angle_deg)
    out["efficiencies"] =
        "paraboloid fed from the mean phase centre; edge taper without the space attenuation";
  return out;
}

json summary(const ModelSummary& model, const Simulation& simulation,
             const std::vector<BandFigure>& band) {
  json out;
  out["run"] = run_object(model.run);
  // The type held in the variant picks the model_object overload at compile time. A further solver
  // type needs its own overload or this does not compile.
  out["model"] = std::visit([&](const auto& solver) { return model_object(solver, simulation); },
                            model.solver);
  out["s11"] = json::array();
  for (const S11Point& point : simulation.s11)
    out["s11"].push_back(
        {{"frequency_ghz", point.frequency_hz / 1e9}, {"s11_db", figure(point.s11_db)}});
  out["feed"] = feed_object(model.run);
  out["band"] = band_array(band);
  out["patterns"] = json::array();
  // The stems are worked out again from the same simulation that names the files on disk, so each
  // "file" entry matches its CSV. They follow the order of simulation.patterns, hence the shared
  // index.
  const std::vector<std::string> stems = pattern_stems(simulation);
  for (std::size_t i = 0; i < simulation.patterns.size(); ++i) {
    const SimulatedPattern& simulated = simulation.patterns[i];
    const pattern::PatternFigures& p = simulated.figures;
    out["patterns"].push_back(
        {{"frequency_ghz", p.frequency_hz / 1e9},
         {"file", stems[i] + ".csv"},
         {"directivity_dbi", figure(p.directivity_dbi)},
         {"beamwidth_3db_e_deg", figure(p.beamwidth_3db_e_deg)},
         {"beamwidth_3db_h_deg", figure(p.beamwidth_3db_h_deg)},
         {"beamwidth_10db_e_deg", figure(p.beamwidth_10db_e_deg)},
         {"beamwidth_10db_h_deg", figure(p.beamwidth_10db_h_deg)},
         {"cross_polar_peak_db", figure(p.cross_polar_peak_db)},
         {"aperture_efficiency", figure(p.aperture_efficiency)},
         {"radiated_over_accepted", figure(simulated.radiated_over_accepted)}});
  }
  return out;
}

void write_s11(std::ostream& out, const Simulation& simulation) {
  out << "frequency_ghz,s11_db\n";
  for (const S11Point& point : simulation.s11)
    out << number_text::fixed(point.frequency_hz / 1e9, 6) << ','
        << number_text::fixed(point.s11_db, 3) << '\n';
}

// One row per angle: the E, H and 45-degree cuts share the theta samples.
void write_pattern(std::ostream& out, const pattern::PatternFigures& p) {
  out << "angle_deg,e_co_db,e_cross_db,h_co_db,h_cross_db,d45_co_db,d45_cross_db\n";
  // The E-plane angles set the number of rows. A cut with fewer samples gets NAN in its missing
  // places instead of being read past its end: with 181 angles and 91 values, rows 92 to 181 have
  // none.
  for (std::size_t i = 0; i < p.e_plane.angle_deg.size(); ++i) {
    out << number_text::fixed(p.e_plane.angle_deg[i], 2);
    for (const pattern::PatternCut* cut : {&p.e_plane, &p.h_plane, &p.diagonal})
      out << ',' << number_text::fixed(i < cut->co_db.size() ? cut->co_db[i] : NAN, 3) << ','
          << number_text::fixed(i < cut->cross_db.size() ? cut->cross_db[i] : NAN, 3);
    out << '\n';
  }
}

// Pattern file names: a megahertz shows a frequency; more decimals only where distinct
// frequencies need them, up to a millihertz, then a count.
constexpr int name_decimals = 3;
constexpr int most_name_decimals = 12;
constexpr std::string_view pattern_prefix = "pattern_";
constexpr std::string_view far_field_prefix = "far_field_";
constexpr std::string_view pattern_unit = "GHz";
constexpr std::string_view chart_extensions[] = {".svg", ".png"};

// The frequency in GHz to `decimals` places, trailing zeros dropped: "10", "8.5".
std::string ghz_label(double frequency_hz, int decimals) {
  // At three decimals, 10.000015 GHz gives "10.000", which loses its zeros to become "10." and
  // then its point. Without the test for a point, a label of "10" would be cut to "1".
  std::string text = number_text::fixed(frequency_hz / 1e9, decimals);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// The indices whose label another, distinct frequency shares.
std::vector<std::size_t> shared_labels(const std::vector<double>& frequencies_hz,
                                       const std::vector<std::string>& labels) {
  // Equal frequencies do not count as a clash, because no number of decimals could part them. Both
  // members of a clashing pair are returned, as each is compared with the whole list.
  std::vector<std::size_t> shared;
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = 0; j < labels.size(); ++j)
      if (labels[i] == labels[j] && frequencies_hz[i] != frequencies_hz[j]) {
        shared.push_back(i);
        break;
      }
  return shared;
}

// A count after a name that distinct frequencies still share: "-2" for the second, and so on.
void number_shared(const std::vector<double>& frequencies_hz, std::vector<std::string>& names) {
  // Maps each name to the distinct frequencies that use it, in order of first appearance.
  // Frequencies a, b, a under one name give "name", "name-2", "name": the first keeps the plain
  // name and a repeat finds its earlier position again.
  std::map<std::string, std::vector<double>> seen;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Looked up before the suffix is added, so the key is the shared name and not the numbered
    // one.
    std::vector<double>& sharing = seen[names[i]];
    auto at = std::find(sharing.begin(), sharing.end(), frequencies_hz[i]);
    if (at == sharing.end()) at = sharing.insert(sharing.end(), frequencies_hz[i]);
    if (at != sharing.begin()) names[i] += "-" + std::to_string(at - sharing.begin() + 1);
  }
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "10", "8.5", "10.0000001".
bool frequency_label(std::string_view text) {
  return !text.empty() && is_digit(text.front()) && is_digit(text.back()) &&
         std::all_of(text.begin(), text.end(), [](char c) { return is_digit(c) || c == '.'; });
}

// Passes the writer's reason on unchanged, so the caller learns which file failed.
ResultFiles unwritable(const file_output::FileWrite& written) {
  return {ResultFilesStatus::unwritable, written.detail};
}

}  // namespace

// Starts with short labels and lengthens only those that clash, one decimal a round, checking the
// whole list again each time. For 10 and 10.0000001 GHz both labels read "10" up to six decimals;
// at seven they become "10" and "10.0000001". Other frequencies in the list keep their three
// decimals.
std::vector<std::string> pattern_stems(const std::vector<double>& frequencies_hz) {
  std::vector<int> decimals(frequencies_hz.size(), name_decimals);
  std::vector<std::string> labels(frequencies_hz.size());
  for (;;) {
    for (std::size_t i = 0; i < labels.size(); ++i)
      labels[i] = ghz_label(frequencies_hz[i], decimals[i]);
    const std::vector<std::size_t> shared = shared_labels(frequencies_hz, labels);
    if (shared.empty()) break;
    // Guards the loop's end: each further round must have lengthened a label, and none grows
    // beyond most_name_decimals. Clashes left at that limit are settled by number_shared below.
    bool more = false;
    for (std::size_t i : shared)
      if (decimals[i] < most_name_decimals) {
        ++decimals[i];
        more = true;
      }
    if (!more) break;
  }
  std::vector<std::string> stems;
  for (const std::string& label : labels)
    stems.push_back(std::string(pattern_prefix) + label + std::string(pattern_unit));
  // Runs after the unit is attached, so the count comes last, as in "pattern_10GHz-2".
  // result_file_name takes names apart in that order.
  number_shared(frequencies_hz, stems);
  return stems;
}

// The stem must start with pattern_prefix, which is cut off by length without a check. A count is
// carried over: "pattern_10GHz-2" gives "far_field_10GHz-2.csv".
std::string far_field_file_name(const std::string& pattern_stem) {
  return std::string(far_field_prefix) + pattern_stem.substr(pattern_prefix.size()) + ".csv";
}

std::vector<std::string> pattern_stems(const Simulation& simulation) {
  std::vector<double> frequencies_hz;
  for (const SimulatedPattern& simulated : simulation.patterns)
    frequencies_hz.push_back(simulated.figures.frequency_hz);
  return pattern_stems(frequencies_hz);
}

// Fixed names are compared whole, and names that hold a frequency are taken apart from the outside
// in: prefix, extension, count, unit, then the number. "pattern_8.5GHz-2.csv" shrinks to
// "8.5GHz-2", "8.5GHz" and "8.5". A new kind of result file must be added here too, or it will not
// be recognised as one.
bool result_file_name(std::string_view name) {
  if (name == summary_file_name || name == "s11.csv" || name == "band.csv" ||
      name == page_file_name)
    return true;
  for (const std::string_view extension : chart_extensions) {
    if (name == std::string("s11") + std::string(extension)) return true;
    for (const std::string_view stem : band_chart_stems)
      if (name == std::string(stem) + std::string(extension)) return true;
  }
  const bool far_field = name.starts_with(far_field_prefix);
  if (!far_field && !name.starts_with(pattern_prefix)) return false;
  std::string_view label = name.substr(far_field ? far_field_prefix.size() : pattern_prefix.size());
  // Searches from the end because the frequency may have a point of its own: in "8.5GHz.csv" the
  // first point belongs to the number.
  const std::size_t dot = label.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = label.substr(dot);
  // Far fields are accepted as CSV only, while a pattern may also be a chart.
  if (extension != ".csv" &&
      (far_field || std::find(std::begin(chart_extensions), std::end(chart_extensions),
                              extension) == std::end(chart_extensions)))
    return false;
  label = label.substr(0, dot);
  // A dash must be followed by digits alone, so "10GHz-" and "10GHz-old" are both refused.
  if (const std::size_t dash = label.rfind('-'); dash != std::string_view::npos) {
    const std::string_view count = label.substr(dash + 1);
    if (count.empty() || !std::all_of(count.begin(), count.end(), is_digit)) return false;
    label = label.substr(0, dash);
  }
  // Earlier versions named the files without the unit: "pattern_10.000015.csv".
  if (label.size() > pattern_unit.size() &&
      label.substr(label.size() - pattern_unit.size()) == pattern_unit)
    label = label.substr(0, label.size() - pattern_unit.size());
  // A bare "GHz" keeps its unit above, since nothing would remain before it, and is refused here
  // for lack of digits.
  return frequency_label(label);
}

// A failure returns at once and leaves the files already written in place, so the caller must go
// by the status and not by what the folder holds. The detail names the first failure only.
ResultFiles write_result_files(const ModelSummary& model, const Simulation& simulation) {
  if (const file_output::FileWrite written = file_output::write_file(
          model.folder / "s11.csv", [&](std::ostream& out) { write_s11(out, simulation); });
      !written.ok())
    return unwritable(written);
  // The band's figures, read once for band.csv and summary.json.
  const std::optional<double> half_angle = half_angle_rad(model.run);
  // Without a half-angle the figures are still computed, and the CSV then has no efficiency
  // columns.
  const std::vector<BandFigure> band =
      band_figures(band_patterns(simulation), simulation.s11, half_angle);
  if (const file_output::FileWrite written = file_output::write_file(
          model.folder / "band.csv",
          [&](std::ostream& out) { write_band(out, band, half_angle.has_value()); });
      !written.ok())
    return unwritable(written);
  const std::vector<std::string> stems = pattern_stems(simulation);
  for (std::size_t i = 0; i < simulation.patterns.size(); ++i)
    if (const file_output::FileWrite written = file_output::write_file(
            model.folder / (stems[i] + ".csv"),
            [&](std::ostream& out) { write_pattern(out, simulation.patterns[i].figures); });
        !written.ok())
      return unwritable(written);
  // Only a pattern with far-field samples gets this file, so there may be fewer of these than
  // pattern files. The index still runs over all patterns because stems has an entry for each.
  for (std::size_t i = 0; i < simulation.patterns.size(); ++i)
    if (const feed::RevolutionPattern& field = simulation.patterns[i].far_field;
        !field.theta_rad.empty())
      if (const file_output::FileWrite written =
              file_output::write_file(model.folder / far_field_file_name(stems[i]),
                                      [&](std::ostream& out) { write_far_field(out, field); });
          !written.ok())
        return unwritable(written);
  // Comes after the last CSV so that its presence marks a complete set of tables. Writing it
  // earlier would break that promise when a later table failed.
  if (const file_output::FileWrite written = file_output::write_file(
          model.folder / summary_file_name,
          [&](std::ostream& out) { out << summary(model, simulation, band).dump(2) << '\n'; });
      !written.ok())
    return unwritable(written);
  // The plots come after the numbers, so a chart that cannot be drawn costs no table or summary,
  // though the call still reports the failure.
  const plots::ChartWrite plotted = write_result_plots(model.folder, simulation);
  switch (plotted.status) {
    case plots::ChartStatus::ok: return {};
    case plots::ChartStatus::unwritable: return {ResultFilesStatus::unwritable, plotted.detail};
    // A faulty chart and a missing device give the same status; the detail tells them apart.
    case plots::ChartStatus::faulty:
    case plots::ChartStatus::no_device: return {ResultFilesStatus::chart_refused, plotted.detail};
  }
  // Reached only if the status is none of the values listed above, and counted as a refusal so
  // that it cannot pass for success.
  return {ResultFilesStatus::chart_refused, plotted.detail};
}

}  // namespace simulation
