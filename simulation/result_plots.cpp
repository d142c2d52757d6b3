/*
 * Turns a finished Simulation into chart descriptions and writes each under its own stem in one
 * folder. S11 goes first, then the pattern cuts, then the band's line charts and last the co-polar
 * map; the first write that fails ends the sequence and is returned, and nothing here removes the
 * files written before it. The builders only fill chart values from their arguments and share no
 * state. Frequencies arrive in hertz and are drawn in gigahertz, and a missing level is carried as
 * not a number, so that x and y values stay paired.
 */
#include "simulation/result_plots.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/number_text/number_text.h"
#include "simulation/band_figures.h"
#include "simulation/result_files.h"

namespace simulation {

namespace {

namespace fs = std::filesystem;

// A match worse than this is poor for a feed; the S11 chart draws it as a line.
constexpr double match_reference_db = -10;
// Pattern levels are drawn down to this much below the co-polar peak and cut there.
constexpr plots::Range pattern_levels_db{-40, 0};
// The forward half-space, where a feed's beam and near side lobes lie; the CSV files hold every
// angle.
constexpr plots::Range pattern_angles_deg{-90, 90};

plots::Chart s11_chart(const Simulation& simulation) {
  plots::Chart chart;
  chart.title = "Input reflection S11";
  chart.x.label = "Frequency (GHz)";
  chart.y.label = "S11 (dB)";
  plots::Curve s11{"S11", {}, {}, plots::blue, plots::LineStyle::solid};
  for (const S11Point& point : simulation.s11) {
    s11.x.push_back(point.frequency_hz / 1e9);
    s11.y.push_back(point.s11_db);
  }
  plots::Curve reference{number_text::fixed(match_reference_db, 0) + " dB",
                         {},
                         {},
                         plots::grey,
                         plots::LineStyle::dashed};
  // With no points the two iterators would be the end and could not be read, so the reference line
  // stays empty. Otherwise it runs from the lowest to the highest frequency, whatever the points'
  // order: samples at 8.5, 10 and 11.5 GHz give a line from 8.5 to 11.5 at -10 dB.
  if (!s11.x.empty()) {
    const auto [low, high] = std::minmax_element(s11.x.begin(), s11.x.end());
    reference.x = {*low, *high};
    reference.y = {match_reference_db, match_reference_db};
  }
  chart.curves = {s11, reference};
  return chart;
}

// A cut's levels, one for each of its angles: missing ones are not a number.
plots::Curve cut_curve(std::string name, const pattern::PatternCut& cut,
                       const std::vector<double>& levels, plots::Colour colour,
                       plots::LineStyle style) {
  std::vector<double> y = levels;
  // Brings the levels to the length of the angles: five angles with three levels get two
  // not-a-number values at the end, and levels beyond the last angle are cut. Missing levels are
  // thus taken to be the last ones.
  y.resize(cut.angle_deg.size(), std::numeric_limits<double>::quiet_NaN());
  return {std::move(name), cut.angle_deg, std::move(y), colour, style};
}

plots::Chart pattern_chart(const pattern::PatternFigures& p) {
  plots::Chart chart;
  chart.title = "Radiation pattern at " + number_text::ghz(p.frequency_hz) + " GHz";
  // A directivity that is infinite or not a number is left out of the title instead of being
  // printed there.
  if (std::isfinite(p.directivity_dbi))
    chart.title += ", directivity " + number_text::fixed(p.directivity_dbi, 2) + " dBi";
  chart.x.label = "Angle from the axis θ (degrees)";
  chart.x.range = pattern_angles_deg;
  chart.x.tick_step = 30;
  chart.y.label = "Relative to the co-polar peak (dB)";
  chart.y.range = pattern_levels_db;
  chart.y.tick_step = 10;
  // The cuts are held by reference, so `p` has to outlive this table. Colour tells the plane and
  // line style the polarization, which gives six curves from three rows.
  const struct {
    const char* plane;
    const pattern::PatternCut& cut;
    plots::Colour colour;
  } planes[] = {{"E", p.e_plane, plots::blue},
                {"H", p.h_plane, plots::orange},
                {"45°", p.diagonal, plots::green}};
  for (const auto& [plane, cut, colour] : planes) {
    chart.curves.push_back(cut_curve(std::string(plane) + " co-polar", cut, cut.co_db, colour,
                                     plots::LineStyle::solid));
    chart.curves.push_back(cut_curve(std::string(plane) + " cross-polar", cut, cut.cross_db, colour,
                                     plots::LineStyle::dashed));
  }
  return chart;
}

// A chart of the band's figures against frequency, a dot on each: the engine may give only one to
// three frequencies.
plots::Chart band_chart(std::string title, std::string y_label) {
  plots::Chart chart;
  chart.title = std::move(title);
  chart.x.label = "Frequency (GHz)";
  chart.y.label = std::move(y_label);
  chart.markers = true;
  return chart;
}

// `figure` picks one value from each band entry, called in the band's order. What it returns is
// kept even when it is not a number, so curves made from the same band have the same x values.
template <typename Figure>
plots::Curve band_curve(std::string name, const std::vector<BandFigure>& band, Figure figure,
                        plots::Colour colour, plots::LineStyle style) {
  plots::Curve curve{std::move(name), {}, {}, colour, style};
  for (const BandFigure& f : band) {
    curve.x.push_back(f.frequency_hz / 1e9);
    curve.y.push_back(figure(f));
  }
  return curve;
}

// The order of the returned charts is fixed by band_chart_stems: write_result_plots pairs the two
// by index and gives the map the stem after the last of them. A chart added or moved here needs
// the same change there.
std::vector<plots::Chart> band_charts(const std::vector<BandFigure>& band) {
  using plots::LineStyle;
  plots::Chart gain = band_chart("Gain across the band", "Gain (dBi)");
  gain.curves = {band_curve(
                     "Gain", band, [](const BandFigure& f) { return f.gain_dbi; }, plots::blue,
                     LineStyle::solid),
                 band_curve(
                     "Realized gain", band, [](const BandFigure& f) { return f.realized_gain_dbi; },
                     plots::orange, LineStyle::dashed)};
  plots::Chart beamwidth = band_chart("Beamwidths across the band", "Beamwidth (degrees)");
  // Colour tells the plane and line style the level, solid for -3 dB and dashed for -10 dB.
  beamwidth.curves = {
      band_curve(
          "E −3 dB", band, [](const BandFigure& f) { return f.beamwidth_3db_e_deg; }, plots::blue,
          LineStyle::solid),
      band_curve(
          "H −3 dB", band, [](const BandFigure& f) { return f.beamwidth_3db_h_deg; }, plots::orange,
          LineStyle::solid),
      band_curve(
          "E −10 dB", band, [](const BandFigure& f) { return f.beamwidth_10db_e_deg; }, plots::blue,
          LineStyle::dashed),
      band_curve(
          "H −10 dB", band, [](const BandFigure& f) { return f.beamwidth_10db_h_deg; },
          plots::orange, LineStyle::dashed)};
  plots::Chart cross =
      band_chart("Cross-polar peak across the band", "Relative to the co-polar peak (dB)");
  cross.curves = {band_curve(
      "Cross-polar peak", band, [](const BandFigure& f) { return f.cross_polar_peak_db; },
      plots::blue, LineStyle::solid)};
  plots::Chart centre = band_chart("Phase centre across the band", "Behind the aperture (mm)");
  centre.curves = {
      band_curve(
          "E plane", band, [](const BandFigure& f) { return f.phase_centre.e_plane_m * 1e3; },
          plots::blue, LineStyle::solid),
      band_curve(
          "H plane", band, [](const BandFigure& f) { return f.phase_centre.h_plane_m * 1e3; },
          plots::orange, LineStyle::solid),
      band_curve(
          "Mean", band, [](const BandFigure& f) { return f.phase_centre.mean_m * 1e3; },
          plots::black, LineStyle::dashed)};
  return {gain, beamwidth, cross, centre};
}

// The map's columns: a degree of theta each.
constexpr int map_columns = 180;
// A lone frequency's row spans this fraction of it either side.
constexpr double lone_row_half_width = 0.02;

// 20 log10 |(A + B) / 2| relative to its peak, linear between the pattern's samples, at `theta`
// (radians); not a number outside them.
double copolar_db_at(const feed::RevolutionPattern& field, double peak, double theta) {
  // The search needs theta_rad in ascending order.
  const std::vector<double>& t = field.theta_rad;
  const auto above = std::lower_bound(t.begin(), t.end(), theta);
  if (above == t.end() || (above == t.begin() && *above != theta))
    return std::numeric_limits<double>::quiet_NaN();
  // `n` is the first sample at or above `theta`. It can be 0 here only when `theta` equals the
  // first sample, so returning on that case also keeps t[n - 1] inside the array.
  const std::size_t n = static_cast<std::size_t>(above - t.begin());
  const auto level = [&](std::size_t k) {
    return 20 * std::log10(std::abs((field.a[k] + field.b[k]) / 2.0) / peak);
  };
  if (n == 0 || *above == theta) return level(n);
  // The weighting is done in decibels, not in field amplitude. With -1 dB at 2 degrees and -3 dB
  // at 4, an angle of 2.5 gives w = 0.25 and a level of -1.5 dB.
  const double w = (theta - t[n - 1]) / (t[n] - t[n - 1]);
  return (1 - w) * level(n - 1) + w * level(n);
}

// The co-polar level against theta and frequency, a row per band pattern with a far field;
// none when no pattern has one.
std::optional<plots::ColourMap> copolar_map(const std::vector<SimulatedPattern>& patterns) {
  // These point into `patterns`, so no far field is copied; the returned map keeps none of them.
  std::vector<const feed::RevolutionPattern*> fields;
  for (const SimulatedPattern& p : patterns)
    if (p.far_field.theta_rad.size() >= 2) fields.push_back(&p.far_field);
  // Sorting puts equal frequencies side by side, which std::unique needs, and makes the map's rows
  // ascend. Only exactly equal frequencies are merged.
  std::sort(fields.begin(), fields.end(),
            [](const auto* a, const auto* b) { return a->frequency_hz < b->frequency_hz; });
  // One row per frequency.
  fields.erase(
      std::unique(fields.begin(), fields.end(),
                  [](const auto* a, const auto* b) { return a->frequency_hz == b->frequency_hz; }),
      fields.end());
  if (fields.empty()) return std::nullopt;

  plots::ColourMap map;
  map.title = "Co-polar level across the band, (A + B) / 2 relative to its peak";
  map.x.label = "Angle from the axis θ (degrees)";
  map.x.tick_step = 30;
  map.y.label = "Frequency (GHz)";
  map.scale_label = "dB";
  map.scale = {copolar_map_floor_db, 0};
  map.scale_step = 10;
  std::vector<double> frequencies_ghz;
  for (const feed::RevolutionPattern* field : fields)
    frequencies_ghz.push_back(field->frequency_hz / 1e9);
  // The first frequency exists because an empty list has already returned. A lone row at 10 GHz
  // gets a half-width of 0.2, so it spans 9.8 to 10.2 GHz.
  map.y_edges = plots::cell_edges(frequencies_ghz, lone_row_half_width * frequencies_ghz[0]);
  for (int column = 0; column <= map_columns; ++column)
    map.x_edges.push_back(180.0 * column / map_columns);
  // One peak per row, so each frequency is shown relative to its own maximum and a change of gain
  // across the band does not appear. The loop indexes `b` by the size of `a`, so `b` must be at
  // least as long.
  std::vector<double> peaks;
  for (const feed::RevolutionPattern* field : fields) {
    double peak = 0;
    for (std::size_t k = 0; k < field->a.size(); ++k)
      peak = std::max(peak, std::abs((field->a[k] + field->b[k]) / 2.0));
    peaks.push_back(peak);
  }
  // Values are stored by column, then by row, the rows in the order of `fields`. Each cell is
  // sampled at its centre, 0.5 degrees for the first column and 179.5 for the last; a pattern
  // ending at 90 degrees leaves the columns from 90.5 on not a number.
  for (int column = 0; column < map_columns; ++column) {
    const double theta =
        (map.x_edges[column] + map.x_edges[column + 1]) / 2 * std::numbers::pi / 180;
    std::vector<double> levels;
    for (std::size_t row = 0; row < fields.size(); ++row)
      levels.push_back(copolar_db_at(*fields[row], peaks[row], theta));
    map.values.push_back(std::move(levels));
  }
  return map;
}

}  // namespace

plots::ChartWrite write_result_plots(const fs::path& folder, const Simulation& simulation) {
  if (plots::ChartWrite s11 = plots::write_chart(s11_chart(simulation), folder / "s11");
      s11.status != plots::ChartStatus::ok)
    return s11;
  // The loop below relies on one stem for each pattern, in the same order.
  const std::vector<std::string> stems = pattern_stems(simulation);
  for (std::size_t i = 0; i < simulation.patterns.size(); ++i)
    if (plots::ChartWrite chart =
            plots::write_chart(pattern_chart(simulation.patterns[i].figures), folder / stems[i]);
        chart.status != plots::ChartStatus::ok)
      return chart;
  // The charts show no reflector's efficiencies: no half-angle.
  const std::vector<plots::Chart> band =
      band_charts(band_figures(band_patterns(simulation), simulation.s11, std::nullopt));
  for (std::size_t i = 0; i < band.size(); ++i)
    if (plots::ChartWrite chart = plots::write_chart(band[i], folder / band_chart_stems[i]);
        chart.status != plots::ChartStatus::ok)
      return chart;
  // Four line charts come before it, so the index is 4 and the stem band_copolar_map. Having no
  // map to draw does not count as a failure.
  if (const std::optional<plots::ColourMap> map = copolar_map(band_patterns(simulation)))
    return plots::write_colour_map(*map, folder / band_chart_stems[band.size()]);
  return {};
}

}  // namespace simulation
