#include "solvers/plots/draw_chart.h"

#include <plstream.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "solvers/plots/finite_runs.h"

namespace plots {

namespace {

// Colour map 0 of each chart: background, ink of frame and text, grid, then one per curve.
constexpr PLINT background_index = 0;
constexpr PLINT ink_index = 1;
constexpr PLINT grid_index = 2;
constexpr PLINT first_curve_index = 3;
constexpr Colour white{255, 255, 255};
constexpr Colour light_grey{215, 215, 215};

// PLplot's own line styles (pllsty), which its legend also draws: 1 continuous, 3 long dashes.
PLINT style_number(LineStyle style) { return style == LineStyle::dashed ? 3 : 1; }

constexpr PLFLT curve_width = 1.5;
constexpr const char* marker = "●";
constexpr PLFLT marker_scale = 0.5;  // of the text's height

// The frame on the page, in fractions of its width and height; the legend stands at its right.
constexpr PLFLT frame_left = 0.10;
constexpr PLFLT frame_right = 0.75;
constexpr PLFLT frame_bottom = 0.11;
constexpr PLFLT frame_top = 0.91;

// PLplot starts an escape sequence at '#'; "##" is the character itself.
std::string plain_text(const std::string& text) {
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '#') out += '#';
  }
  return out;
}

// PLplot turns world coordinates into integers before it cuts lines at the frame. A value far
// outside the range is brought within a thousand spans of it so that this cannot overflow; where
// such a line leaves the frame moves by at most a thousandth of the step to that value.
PLFLT within_reach(double value, const Range& range) {
  const double reach = 1000 * (range.max - range.min);
  return std::clamp(value, range.min - reach, range.max + reach);
}

void set_colour(plstream& pls, PLINT index, Colour colour) {
  pls.scol0(index, colour.red, colour.green, colour.blue);
}

void draw_curve(plstream& pls, const Curve& curve, const Range& x, const Range& y) {
  std::vector<PLFLT> xs;
  std::vector<PLFLT> ys;
  for (const Run& run : finite_runs(curve.x, curve.y)) {
    xs.clear();
    ys.clear();
    for (std::size_t i = run.begin; i < run.end; ++i) {
      xs.push_back(within_reach(curve.x[i], x));
      ys.push_back(within_reach(curve.y[i], y));
    }
    pls.line(static_cast<PLINT>(xs.size()), xs.data(), ys.data());
  }
}

// A dot on each finite point within the ranges.
void draw_markers(plstream& pls, const Curve& curve, const Range& x, const Range& y) {
  std::vector<PLFLT> xs;
  std::vector<PLFLT> ys;
  for (std::size_t i = 0; i < curve.x.size() && i < curve.y.size(); ++i)
    if (curve.x[i] >= x.min && curve.x[i] <= x.max && curve.y[i] >= y.min && curve.y[i] <= y.max) {
      xs.push_back(curve.x[i]);
      ys.push_back(curve.y[i]);
    }
  if (xs.empty()) return;
  pls.schr(0, marker_scale);
  pls.string(static_cast<PLINT>(xs.size()), xs.data(), ys.data(), marker);
  pls.schr(0, 1);
}

// One entry per named curve, right of the frame.
void draw_legend(plstream& pls, const std::vector<Curve>& curves, bool markers) {
  std::vector<std::string> texts;
  std::vector<PLINT> options;
  std::vector<PLINT> text_colours;
  std::vector<PLINT> line_colours;
  std::vector<PLINT> line_styles;
  std::vector<PLFLT> line_widths;
  std::vector<PLFLT> symbol_scales;
  std::vector<PLINT> symbol_numbers;
  std::vector<const char*> symbols;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    if (curves[i].name.empty()) continue;
    texts.push_back(plain_text(curves[i].name));
    options.push_back(markers ? PL_LEGEND_LINE | PL_LEGEND_SYMBOL : PL_LEGEND_LINE);
    text_colours.push_back(ink_index);
    line_colours.push_back(first_curve_index + static_cast<PLINT>(i));
    line_styles.push_back(style_number(curves[i].style));
    line_widths.push_back(curve_width);
    symbol_scales.push_back(marker_scale);
    symbol_numbers.push_back(1);
    symbols.push_back(marker);
  }
  if (texts.empty()) return;
  std::vector<const char*> text_pointers;
  for (const std::string& text : texts) text_pointers.push_back(text.c_str());
  PLFLT width = 0;
  PLFLT height = 0;
  // A white box with a solid black border, 0.02 of the page right of the frame, one column; line
  // samples 0.06 of the page long; text at 0.8 of the normal size, two text heights apart.
  pls.legend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
             PL_POSITION_RIGHT | PL_POSITION_OUTSIDE, 0.02, 0.0, 0.06, background_index, ink_index,
             1, 0, 0, static_cast<PLINT>(texts.size()), options.data(), 1.0, 0.8, 2.0, 0.0,
             text_colours.data(), text_pointers.data(), nullptr, nullptr, nullptr, nullptr,
             line_colours.data(), line_styles.data(), line_widths.data(), line_colours.data(),
             symbol_scales.data(), symbol_numbers.data(), symbols.data());
}

// The page, its size and the colours every chart shares, with room for `curves` more; PLplot's
// own initialisation still to come.
void open_page(plstream& pls, const char* device, const std::filesystem::path& file,
               std::size_t curves) {
  pls.sdev(device);
  pls.sfnam(file.c_str());
  pls.spage(0, 0, image_width, image_height, 0, 0);
  pls.scmap0n(first_curve_index + static_cast<PLINT>(curves));
  set_colour(pls, background_index, white);
  set_colour(pls, ink_index, black);
  set_colour(pls, grid_index, light_grey);
}

// The frame on the page, the world ranges in it.
void set_frame(plstream& pls, const Range& x, const Range& y) {
  pls.adv(0);
  pls.vpor(frame_left, frame_right, frame_bottom, frame_top);
  pls.wind(x.min, x.max, y.min, y.max);
}

enum class Grid { drawn, none };

// The frame's border, ticks, labels and title, with or without a grid.
void draw_frame(plstream& pls, const std::string& title, const Axis& x_axis, const Axis& y_axis,
                Grid grid) {
  if (grid == Grid::drawn) {
    pls.col0(grid_index);
    pls.box("g", x_axis.tick_step, 0, "g", y_axis.tick_step, 0);
  }
  pls.col0(ink_index);
  pls.box("bcnst", x_axis.tick_step, 0, "bcnstv", y_axis.tick_step, 0);
  pls.lab(plain_text(x_axis.label).c_str(), plain_text(y_axis.label).c_str(),
          plain_text(title).c_str());
}

// Colour map 1, the scale: five steps of a perceptually even ramp (matplotlib's viridis).
void set_scale_colours(plstream& pls) {
  constexpr Colour steps[] = {
      scale_bottom, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, scale_top};
  constexpr PLINT count = std::size(steps);
  PLFLT at[count], red[count], green[count], blue[count];
  for (PLINT n = 0; n < count; ++n) {
    at[n] = static_cast<PLFLT>(n) / (count - 1);
    red[n] = steps[n].red / 255.0;
    green[n] = steps[n].green / 255.0;
    blue[n] = steps[n].blue / 255.0;
  }
  pls.scmap1n(256);
  pls.scmap1l(true, count, at, red, green, blue);
}

// Each cell a rectangle in its colour; values past the scale held at its ends, blank cells given
// a value PLplot leaves out.
void draw_cells(plstream& pls, const ColourMap& map) {
  const double blank = map.scale.max + (map.scale.max - map.scale.min);
  std::vector<std::vector<PLFLT>> values(map.values.size());
  std::vector<const PLFLT*> columns;
  for (std::size_t i = 0; i < map.values.size(); ++i) {
    for (const double value : map.values[i])
      values[i].push_back(std::isnan(value) ? blank
                                            : std::clamp(value, map.scale.min, map.scale.max));
    columns.push_back(values[i].data());
  }
  std::vector<PLFLT> x_edges(map.x_edges.begin(), map.x_edges.end());
  std::vector<PLFLT> y_edges(map.y_edges.begin(), map.y_edges.end());
  PLcGrid grid{x_edges.data(),
               y_edges.data(),
               nullptr,
               static_cast<PLINT>(x_edges.size()),
               static_cast<PLINT>(y_edges.size()),
               0};
  const auto nx = static_cast<PLINT>(map.x_edges.size() - 1);
  const auto ny = static_cast<PLINT>(map.y_edges.size() - 1);
  // In cell indices, which pltr1 carries to the edges.
  pls.imagefr(columns.data(), nx, ny, 0, nx, 0, ny, map.scale.min, map.scale.max, map.scale.min,
              map.scale.max, pltr1, &grid);
}

// The scale's bar right of the frame, its label above it.
void draw_colour_bar(plstream& pls, const ColourMap& map) {
  PLFLT width = 0;
  PLFLT height = 0;
  PLINT label_options[] = {PL_COLORBAR_LABEL_TOP};
  const std::string label = plain_text(map.scale_label);
  const char* labels[] = {label.c_str()};
  const char* axis_options[] = {"bcvtm"};
  PLFLT ticks[] = {map.scale_step};
  PLINT sub_ticks[] = {0};
  PLINT value_counts[] = {2};
  const PLFLT ends[] = {map.scale.min, map.scale.max};
  const PLFLT* values[] = {ends};
  pls.col0(ink_index);
  // 0.05 of the frame's width right of it, 0.04 wide and 0.8 of its height.
  pls.colorbar(&width, &height, PL_COLORBAR_IMAGE, PL_POSITION_RIGHT | PL_POSITION_OUTSIDE, 0.05,
               0.0, 0.04, 0.8, background_index, ink_index, 1, 0, 0, ink_index, 1, 1, label_options,
               labels, 1, axis_options, ticks, sub_ticks, value_counts, values);
}

}  // namespace

void draw_chart(const Chart& chart, const Range& x, const Range& y, const char* device,
                const std::filesystem::path& file) {
  plstream pls;  // a stream of its own, ended (and its file closed) when it goes out of scope
  open_page(pls, device, file, chart.curves.size());
  for (std::size_t i = 0; i < chart.curves.size(); ++i)
    set_colour(pls, first_curve_index + static_cast<PLINT>(i), chart.curves[i].colour);
  pls.init();
  set_frame(pls, x, y);
  draw_frame(pls, chart.title, chart.x, chart.y, Grid::drawn);

  pls.width(curve_width);
  for (std::size_t i = 0; i < chart.curves.size(); ++i) {
    pls.col0(first_curve_index + static_cast<PLINT>(i));
    pls.lsty(style_number(chart.curves[i].style));
    draw_curve(pls, chart.curves[i], x, y);
    if (chart.markers) draw_markers(pls, chart.curves[i], x, y);
  }
  pls.lsty(1);
  pls.width(1);
  draw_legend(pls, chart.curves, chart.markers);
}

void draw_colour_map(const ColourMap& map, const Range& x, const Range& y, const char* device,
                     const std::filesystem::path& file) {
  plstream pls;
  open_page(pls, device, file, 0);
  pls.init();
  set_scale_colours(pls);
  set_frame(pls, x, y);
  draw_cells(pls, map);
  draw_frame(pls, map.title, map.x, map.y, Grid::none);
  draw_colour_bar(pls, map);
}

}  // namespace plots
