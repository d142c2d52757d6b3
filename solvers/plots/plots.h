#pragma once

// Charts drawn with PLplot and written as SVG and PNG: line charts (a title, two labelled axes and
// named curves) and colour maps (a value on each cell of a grid, with a colour bar).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plots {

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// Colours that stay apart on screen, in print and for the common kinds of colour blindness.
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour grey{120, 120, 120};
inline constexpr Colour blue{0, 114, 178};
inline constexpr Colour orange{213, 94, 0};
inline constexpr Colour green{0, 158, 115};

enum class LineStyle {
  solid,
  dashed,
};

struct Curve {
  std::string name;  // its entry in the legend; a curve without a name has none
  std::vector<double> x;
  std::vector<double> y;  // one for each x; a non-finite x or y breaks the line there
  Colour colour = black;
  LineStyle style = LineStyle::solid;
};

struct Range {
  double min = 0;
  double max = 1;
};

struct Axis {
  std::string label;
  // Lines leaving a fixed range are cut at its edge. Automatic: the finite values of the curves,
  // with a twentieth of their span added above and below on the y axis.
  std::optional<Range> range;
  double tick_step = 0;  // between labelled ticks; 0 lets PLplot choose
};

struct Chart {
  std::string title;
  Axis x;
  Axis y;
  std::vector<Curve> curves;
  bool markers = false;  // a dot on every finite point too, so that lone points show
};

// The size of the PNG in pixels; the SVG has the same size in points.
inline constexpr int image_width = 800;
inline constexpr int image_height = 600;

enum class ChartStatus {
  ok,
  faulty,      // `detail`: a curve whose x and y do not pair up, or a fixed range that is empty
               // or not finite; no file was written
  no_device,   // `detail`: PLplot has no cairo device to draw with
  unwritable,  // `detail`: "<file>: cannot write the file: <the system's reason>"; no file of
               // the chart is left half written
};

struct ChartWrite {
  ChartStatus status = ChartStatus::ok;
  std::string detail;
};

// Writes `stem`.svg and `stem`.png, each whole or not at all (file_output.h).
ChartWrite write_chart(const Chart& chart, const std::filesystem::path& stem);

// A value on each rectangle of a grid, in the colours of a scale shown in a bar beside the frame:
// from dark blue at the scale's bottom through green to yellow at its top.
struct ColourMap {
  std::string title;
  Axis x;  // without a fixed range, the cells' extent
  Axis y;
  std::vector<double> x_edges;  // rising, one more than the columns
  std::vector<double> y_edges;  // rising, one more than the rows
  // [column][row]; values past the scale take its end colours, a cell that is not a number is
  // left blank.
  std::vector<std::vector<double>> values;
  std::string scale_label;
  Range scale;
  double scale_step = 0;  // between labelled ticks of the bar; 0 lets PLplot choose
};

// The scale's colours at its bottom and top.
inline constexpr Colour scale_bottom{68, 1, 84};
inline constexpr Colour scale_top{253, 231, 37};

// Writes `stem`.svg and `stem`.png as write_chart does; `faulty` for edges that do not rise or
// do not match the values, no cells, or a scale that is empty or not finite.
ChartWrite write_colour_map(const ColourMap& map, const std::filesystem::path& stem);

// The edges of cells around rising centres: halfway between neighbours, the outer ones half a
// neighbouring spacing beyond the end centres; a lone centre gets `lone_half_width` either side.
std::vector<double> cell_edges(const std::vector<double>& centres, double lone_half_width);

}  // namespace plots
