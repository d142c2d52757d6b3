// plots::write_chart read back: the SVG parsed as XML with its stroked paths in page coordinates,
// the PNG's header and pixels; gaps and fixed ranges seen in where the lines run; the failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart_files.h"
#include "solvers/plots/plots.h"
#include "support/console_capture.h"

namespace {

namespace fs = std::filesystem;
using chartfiles::Point;
using chartfiles::Rgb;
using Lines = std::vector<std::vector<Point>>;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

Rgb rgb(plots::Colour c) { return {c.red, c.green, c.blue}; }

// Page coordinates, y downwards.
struct Box {
  double left = inf;
  double right = -inf;
  double top = inf;
  double bottom = -inf;
};

Box extent(const Lines& lines) {
  Box box;
  for (const auto& line : lines)
    for (const Point& p : line) {
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.top = std::min(box.top, p.y);
      box.bottom = std::max(box.bottom, p.y);
    }
  return box;
}

// In a chart without a legend the black strokes are the frame and the ticks inside it.
Box frame_of(const chartfiles::Svg& svg) { return extent(svg.lines_of(rgb(plots::black))); }

plots::Curve curve(plots::Colour colour, std::vector<double> x, std::vector<double> y) {
  return {"", std::move(x), std::move(y), colour, plots::LineStyle::solid};
}

class WriteChart : public testing::Test {
 protected:
  fs::path stem(const std::string& name) const { return fs::path(dir_.path()) / name; }

 private:
  testsupport::TempDir dir_;
};

TEST_F(WriteChart, TwoCurvesGiveAnSvgAndAPng) {
  plots::Chart chart;
  chart.title = "Two curves";
  chart.x.label = "x";
  chart.y.label = "y";
  plots::Curve rising{"rising", {}, {}, plots::blue, plots::LineStyle::solid};
  plots::Curve falling{"falling", {}, {}, plots::orange, plots::LineStyle::dashed};
  for (int i = 0; i <= 20; ++i) {
    rising.x.push_back(i);
    rising.y.push_back(i * i / 20.0);
    falling.x.push_back(i);
    falling.y.push_back(20 - i);
  }
  chart.curves = {rising, falling};
  ASSERT_EQ(plots::write_chart(chart, stem("two")).status, plots::ChartStatus::ok);

  const chartfiles::Svg svg = chartfiles::read_svg(stem("two.svg"));
  ASSERT_EQ(svg.error, "");
  EXPECT_EQ(svg.root, "svg");
  EXPECT_EQ(svg.width, "800pt");
  EXPECT_EQ(svg.height, "600pt");
  // The solid curve is one line through its 21 points, beside its two-point legend sample.
  const Lines blue = svg.lines_of(rgb(plots::blue));
  EXPECT_EQ(std::count_if(blue.begin(), blue.end(), [](const auto& l) { return l.size() == 21; }),
            1);
  // The dashed one is drawn in many pieces.
  EXPECT_GT(svg.lines_of(rgb(plots::orange)).size(), 10u);

  // The title as glyphs, one for each of its ten characters: without it the chart has ten fewer.
  chart.title.clear();
  ASSERT_EQ(plots::write_chart(chart, stem("untitled")).status, plots::ChartStatus::ok);
  const chartfiles::Svg untitled = chartfiles::read_svg(stem("untitled.svg"));
  EXPECT_EQ(svg.glyph_uses - untitled.glyph_uses, 10u);

  const chartfiles::Png png = chartfiles::read_png(stem("two.png"));
  EXPECT_TRUE(png.signature);
  EXPECT_EQ(png.header_width, 800u);
  EXPECT_EQ(png.header_height, 600u);
  ASSERT_TRUE(png.decoded);
  EXPECT_GT(png.pixels_near(rgb(plots::blue)), 100u);
  EXPECT_GT(png.pixels_near(rgb(plots::orange)), 50u);
}

// A zigzag with NaN at x = 4, -inf at 5 and +inf for the x of point 9: three lines of 4, 3 and
// 3 points, each step one unit long. A line drawn across a gap would be two or three units long.
TEST_F(WriteChart, NonFiniteValuesBreakTheLine) {
  std::vector<double> x;
  std::vector<double> y;
  for (int i = 0; i <= 12; ++i) {
    x.push_back(i);
    y.push_back(i % 2 == 0 ? -5 : 5);
  }
  y[4] = nan;
  y[5] = -inf;
  x[9] = inf;
  plots::Chart chart;
  chart.x.range = plots::Range{-1, 13};
  chart.y.range = plots::Range{-10, 10};
  chart.curves = {curve(plots::blue, x, y),
                  // a lone finite point makes no line
                  curve(plots::orange, {0, 1, 2}, {nan, 3, nan})};
  ASSERT_EQ(plots::write_chart(chart, stem("gaps")).status, plots::ChartStatus::ok);

  const chartfiles::Svg svg = chartfiles::read_svg(stem("gaps.svg"));
  ASSERT_EQ(svg.error, "");
  Lines lines = svg.lines_of(rgb(plots::blue));
  ASSERT_EQ(lines.size(), 3u);
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
    return a.empty() || (!b.empty() && a[0].x < b[0].x);
  });
  EXPECT_EQ(lines[0].size(), 4u);
  EXPECT_EQ(lines[1].size(), 3u);
  EXPECT_EQ(lines[2].size(), 3u);
  ASSERT_GE(lines[0].size(), 2u);
  const double step = lines[0][1].x - lines[0][0].x;
  ASSERT_GT(step, 10);
  // PLplot rounds points to its own integer coordinates, a few hundredths of a pixel apart.
  for (const auto& line : lines)
    for (std::size_t i = 1; i < line.size(); ++i) EXPECT_NEAR(line[i].x - line[i - 1].x, step, 0.1);
  // The pieces start at x = 0, 6 and 10.
  EXPECT_NEAR(lines[1][0].x - lines[0][0].x, 6 * step, 0.1);
  EXPECT_NEAR(lines[2][0].x - lines[0][0].x, 10 * step, 0.1);
  EXPECT_TRUE(svg.lines_of(rgb(plots::orange)).empty());
}

// Values below and above a fixed range, one of them 1e300, are cut at the frame's edges.
TEST_F(WriteChart, FixedRangeCutsLinesAtItsEdges) {
  plots::Chart chart;
  chart.x.range = plots::Range{0, 4};
  chart.y.range = plots::Range{-40, 0};
  chart.curves = {curve(plots::blue, {0, 1, 2, 3, 4}, {-10, -300, -10, 1e300, -10})};
  ASSERT_EQ(plots::write_chart(chart, stem("floor")).status, plots::ChartStatus::ok);

  const chartfiles::Svg svg = chartfiles::read_svg(stem("floor.svg"));
  ASSERT_EQ(svg.error, "");
  const Box frame = frame_of(svg);
  const Box drawn = extent(svg.lines_of(rgb(plots::blue)));
  ASSERT_LT(frame.top + 100, frame.bottom);
  EXPECT_NEAR(drawn.bottom, frame.bottom, 0.5);
  EXPECT_NEAR(drawn.top, frame.top, 0.5);
  EXPECT_NEAR(drawn.left, frame.left, 0.5);
  EXPECT_NEAR(drawn.right, frame.right, 0.5);
}

// Automatic ranges: x from the first to the last value; y padded by a twentieth of the span, so
// the extremes lie 0.05 / 1.1 of the frame's height inside it.
TEST_F(WriteChart, AutomaticRangesSpanTheCurves) {
  plots::Chart chart;
  chart.curves = {curve(plots::blue, {2, 4, 6, 8, 10}, {-5, 5, -5, 5, 0})};
  ASSERT_EQ(plots::write_chart(chart, stem("auto")).status, plots::ChartStatus::ok);

  const chartfiles::Svg svg = chartfiles::read_svg(stem("auto.svg"));
  ASSERT_EQ(svg.error, "");
  const Box frame = frame_of(svg);
  const Box drawn = extent(svg.lines_of(rgb(plots::blue)));
  const double height = frame.bottom - frame.top;
  EXPECT_NEAR(drawn.left, frame.left, 0.1);
  EXPECT_NEAR(drawn.right, frame.right, 0.1);
  EXPECT_NEAR((drawn.top - frame.top) / height, 0.05 / 1.1, 1e-3);
  EXPECT_NEAR((frame.bottom - drawn.bottom) / height, 0.05 / 1.1, 1e-3);
}

TEST_F(WriteChart, UnwritableFileIsNamed) {
  plots::Chart chart;
  chart.curves = {curve(plots::blue, {0, 1}, {0, 1})};
  const fs::path missing = stem("missing") / "chart";
  const plots::ChartWrite unwritten = plots::write_chart(chart, missing);
  EXPECT_EQ(unwritten.status, plots::ChartStatus::unwritable);
  EXPECT_EQ(unwritten.detail,
            missing.string() + ".svg: cannot write the file: No such file or directory");
  EXPECT_FALSE(fs::exists(missing.parent_path()));

  // A folder where the PNG goes: the SVG is whole or absent, never empty, and no temporary is
  // left.
  fs::create_directory(stem("taken.png"));
  const plots::ChartWrite taken = plots::write_chart(chart, stem("taken"));
  EXPECT_EQ(taken.status, plots::ChartStatus::unwritable);
  EXPECT_EQ(taken.detail, stem("taken.png").string() + ": cannot write the file: Is a directory");
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(stem("taken")).parent_path())) {
    EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
    if (entry.is_regular_file()) {
      EXPECT_GT(entry.file_size(), 1000u) << entry.path();
    }
  }
}

struct FaultCase {
  const char* name;
  plots::Chart chart;
  const char* error;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultyChart : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultyChart, RefusedBeforeAnyFile) {
  const testsupport::TempDir dir;
  const fs::path stem = fs::path(dir.path()) / "chart";
  const plots::ChartWrite refused = plots::write_chart(GetParam().chart, stem);
  EXPECT_EQ(refused.status, plots::ChartStatus::faulty);
  EXPECT_EQ(refused.detail, GetParam().error);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

plots::Chart with_curve(plots::Curve c) { return {"", {}, {}, {std::move(c)}}; }

plots::Chart with_ranges(std::optional<plots::Range> x, std::optional<plots::Range> y) {
  plots::Chart chart = with_curve(curve(plots::blue, {0, 1}, {0, 1}));
  chart.x.range = x;
  chart.y.range = y;
  return chart;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaultyChart,
    testing::Values(
        FaultCase{"short_y",
                  with_curve({"short", {0, 1, 2}, {0, 1}, plots::blue, plots::LineStyle::solid}),
                  "curve 'short' has 3 x values and 2 y values"},
        FaultCase{"unnamed", with_curve(curve(plots::blue, {0}, {})),
                  "curve 1 has 1 x values and 0 y values"},
        FaultCase{"empty_y_range", with_ranges(std::nullopt, plots::Range{2, 2}),
                  "the y range is empty or not finite"},
        FaultCase{"reversed_y_range", with_ranges(std::nullopt, plots::Range{0, -1}),
                  "the y range is empty or not finite"},
        FaultCase{"infinite_x_range", with_ranges(plots::Range{0, inf}, std::nullopt),
                  "the x range is empty or not finite"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Each chart opens a PLplot stream per file; PLplot holds at most 100 at a time, so 51 charts
// pass only if every stream is ended.
TEST_F(WriteChart, ManyChartsInOneProcess) {
  plots::Chart chart;
  chart.curves = {curve(plots::blue, {0, 1, 2}, {1, 0, 1})};
  for (int n = 0; n < 51; ++n)
    ASSERT_EQ(plots::write_chart(chart, stem("same")).status, plots::ChartStatus::ok) << n;
  EXPECT_GT(fs::file_size(stem("same.svg")), 1000u);
  EXPECT_GT(fs::file_size(stem("same.png")), 1000u);
}

}  // namespace
