#include "solvers/plots/draw_chart.h"

#include <plstream.h>

#include <algorithm>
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

// One entry per named curve, right of the frame.
void draw_legend(plstream& pls, const std::vector<Curve>& curves) {
  std::vector<std::string> texts;
  std::vector<PLINT> options;
  std::vector<PLINT> text_colours;
  std::vector<PLINT> line_colours;
  std::vector<PLINT> line_styles;
  std::vector<PLFLT> line_widths;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    if (curves[i].name.empty()) continue;
    texts.push_back(plain_text(curves[i].name));
    options.push_back(PL_LEGEND_LINE);
    text_colours.push_back(ink_index);
    line_colours.push_back(first_curve_index + static_cast<PLINT>(i));
    line_styles.push_back(style_number(curves[i].style));
    line_widths.push_back(curve_width);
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
             line_colours.data(), line_styles.data(), line_widths.data(), nullptr, nullptr, nullptr,
             nullptr);
}

}  // namespace

void draw_chart(const Chart& chart, const Range& x, const Range& y, const char* device,
                const std::filesystem::path& file) {
  plstream pls;  // a stream of its own, ended (and its file closed) when it goes out of scope
  pls.sdev(device);
  pls.sfnam(file.c_str());
  pls.spage(0, 0, image_width, image_height, 0, 0);
  pls.scmap0n(first_curve_index + static_cast<PLINT>(chart.curves.size()));
  set_colour(pls, background_index, white);
  set_colour(pls, ink_index, black);
  set_colour(pls, grid_index, light_grey);
  for (std::size_t i = 0; i < chart.curves.size(); ++i)
    set_colour(pls, first_curve_index + static_cast<PLINT>(i), chart.curves[i].colour);
  pls.init();

  pls.adv(0);
  pls.vpor(frame_left, frame_right, frame_bottom, frame_top);
  pls.wind(x.min, x.max, y.min, y.max);
  pls.col0(grid_index);
  pls.box("g", chart.x.tick_step, 0, "g", chart.y.tick_step, 0);
  pls.col0(ink_index);
  pls.box("bcnst", chart.x.tick_step, 0, "bcnstv", chart.y.tick_step, 0);
  pls.lab(plain_text(chart.x.label).c_str(), plain_text(chart.y.label).c_str(),
          plain_text(chart.title).c_str());

  pls.width(curve_width);
  for (std::size_t i = 0; i < chart.curves.size(); ++i) {
    pls.col0(first_curve_index + static_cast<PLINT>(i));
    pls.lsty(style_number(chart.curves[i].style));
    draw_curve(pls, chart.curves[i], x, y);
  }
  pls.lsty(1);
  pls.width(1);
  draw_legend(pls, chart.curves);
}

}  // namespace plots
