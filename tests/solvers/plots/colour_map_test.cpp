// plots::write_colour_map read back from its PNG: where the cells' colours fall; the faults it
// refuses; cell edges; and the dots a line chart draws on lone points.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "chart_files.h"
#include "solvers/plots/plots.h"
#include "support/console_capture.h"

namespace {

namespace fs = std::filesystem;
using chartfiles::Rgb;

Rgb rgb(plots::Colour c) { return {c.red, c.green, c.blue}; }

// The mean column of the PNG's pixels of a colour, and their count.
struct Spread {
  double mean_x = 0;
  std::size_t count = 0;
};

Spread spread_of(const chartfiles::Png& png, plots::Colour colour) {
  Spread spread;
  double sum = 0;
  for (std::size_t i = 0; i + 2 < png.rgb.size(); i += 3) {
    const int d = std::abs(png.rgb[i] - colour.red) + std::abs(png.rgb[i + 1] - colour.green) +
                  std::abs(png.rgb[i + 2] - colour.blue);
    if (d > chartfiles::colour_tolerance) continue;
    sum += static_cast<double>(i / 3 % png.header_width);
    ++spread.count;
  }
  spread.mean_x = spread.count ? sum / spread.count : 0;
  return spread;
}

// Two columns of three rows, the left at the scale's top, the right far below its bottom (held
// at the bottom colour) but for one blank cell: the left half of the frame in the top colour,
// the right in the bottom one, each over a good part of the frame's some 250000 pixels.
TEST(ColourMap, CellsTakeTheScalesColours) {
  const testsupport::TempDir dir;
  plots::ColourMap map;
  map.title = "Halves";
  map.x.label = "x";
  map.y.label = "y";
  map.x_edges = {0, 1, 2};
  map.y_edges = {10, 11, 13, 14};
  map.values = {{0, 0, 0}, {-100, std::numeric_limits<double>::quiet_NaN(), -100}};
  map.scale = {-40, 0};
  map.scale_label = "dB";
  const fs::path stem = fs::path(dir.path()) / "halves";
  ASSERT_EQ(plots::write_colour_map(map, stem).status, plots::ChartStatus::ok);

  const chartfiles::Svg svg = chartfiles::read_svg(stem.string() + ".svg");
  EXPECT_EQ(svg.error, "");
  EXPECT_EQ(svg.root, "svg");
  const chartfiles::Png png = chartfiles::read_png(stem.string() + ".png");
  ASSERT_TRUE(png.decoded);
  EXPECT_EQ(png.header_width, 800u);
  const Spread top = spread_of(png, plots::scale_top);
  const Spread bottom = spread_of(png, plots::scale_bottom);
  EXPECT_GT(top.count, 80000u);
  // Two of the right column's three rows, by their edges half of it.
  EXPECT_GT(bottom.count, 40000u);
  EXPECT_LT(bottom.count, top.count);
  EXPECT_LT(top.mean_x + 100, bottom.mean_x);
}

TEST(ColourMap, RefusesCellsThatDoNotMatch) {
  const testsupport::TempDir dir;
  plots::ColourMap map;
  map.x_edges = {0, 1, 2};
  map.y_edges = {0, 1};
  map.values = {{0}};
  const fs::path stem = fs::path(dir.path()) / "faulty";
  const plots::ChartWrite written = plots::write_colour_map(map, stem);
  EXPECT_EQ(written.status, plots::ChartStatus::faulty);
  EXPECT_EQ(written.detail, "the map has 1 columns of values for 2 columns of cells");
  map.values = {{0}, {0}};
  map.x_edges = {0, 2, 1};
  EXPECT_EQ(plots::write_colour_map(map, stem).detail, "the cell edges do not rise");
  EXPECT_FALSE(fs::exists(stem.string() + ".svg"));
}

TEST(CellEdges, HalfwayAndBeyondTheEnds) {
  EXPECT_EQ(plots::cell_edges({1, 2, 4}, 0.5), (std::vector<double>{0.5, 1.5, 3, 5}));
  EXPECT_EQ(plots::cell_edges({10}, 0.25), (std::vector<double>{9.75, 10.25}));
  EXPECT_TRUE(plots::cell_edges({}, 1).empty());
}

// A lone point draws no line; with markers it shows as a dot.
TEST(ChartMarkers, ShowALonePoint) {
  const testsupport::TempDir dir;
  plots::Chart chart;
  chart.curves = {{"", {1}, {1}, plots::blue, plots::LineStyle::solid}};
  std::size_t blue[2] = {};
  for (const bool markers : {false, true}) {
    chart.markers = markers;
    const fs::path stem = fs::path(dir.path()) / (markers ? "dot" : "none");
    ASSERT_EQ(plots::write_chart(chart, stem).status, plots::ChartStatus::ok);
    blue[markers] = chartfiles::read_png(stem.string() + ".png").pixels_near(rgb(plots::blue));
  }
  EXPECT_EQ(blue[0], 0u);
  EXPECT_GT(blue[1], 20u);
}

}  // namespace
