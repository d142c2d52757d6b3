#pragma once

// Line charts drawn with PLplot and written as SVG and PNG: a title, two labelled axes and named
// curves.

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

}  // namespace plots
