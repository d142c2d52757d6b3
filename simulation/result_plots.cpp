#include "simulation/result_plots.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/number_text/number_text.h"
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
  y.resize(cut.angle_deg.size(), std::numeric_limits<double>::quiet_NaN());
  return {std::move(name), cut.angle_deg, std::move(y), colour, style};
}

plots::Chart pattern_chart(const pattern::PatternFigures& p) {
  plots::Chart chart;
  chart.title = "Radiation pattern at " + number_text::ghz(p.frequency_hz) + " GHz";
  if (std::isfinite(p.directivity_dbi))
    chart.title += ", directivity " + number_text::fixed(p.directivity_dbi, 2) + " dBi";
  chart.x.label = "Angle from the axis θ (degrees)";
  chart.x.range = pattern_angles_deg;
  chart.x.tick_step = 30;
  chart.y.label = "Relative to the co-polar peak (dB)";
  chart.y.range = pattern_levels_db;
  chart.y.tick_step = 10;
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

}  // namespace

plots::ChartWrite write_result_plots(const fs::path& folder, const Simulation& simulation) {
  if (plots::ChartWrite s11 = plots::write_chart(s11_chart(simulation), folder / "s11");
      s11.status != plots::ChartStatus::ok)
    return s11;
  const std::vector<std::string> stems = pattern_stems(simulation);
  for (std::size_t i = 0; i < simulation.patterns.size(); ++i)
    if (plots::ChartWrite chart =
            plots::write_chart(pattern_chart(simulation.patterns[i].figures), folder / stems[i]);
        chart.status != plots::ChartStatus::ok)
      return chart;
  return {};
}

}  // namespace simulation
