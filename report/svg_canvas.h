#pragma once

// Inside the library only: the elements of an SVG drawing and the scales of its axes.

#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// A coordinate in pixels as written in the drawing.
std::string px(double value);

// `text` with &, <, > and " as entities, for markup: SVG, or HTML with its attributes in double
// quotes.
std::string markup_escaped(std::string_view text);

// Bounds of a set of values.
struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void add(double value);
  double span() const { return high - low; }
};

// Round tick values inside a range, about `parts` of them; none for a range that is not finite.
std::vector<double> ticks(const Range& range, int parts);

// Writes the drawing's elements one by one; coordinates are in pixels. Elements without a helper
// go straight to out().
class SvgCanvas {
 public:
  explicit SvgCanvas(std::ostream& out) : out_(out) {}

  std::ostream& out() { return out_; }

  void text(double x, double y, std::string_view content, std::string_view anchor = "start",
            std::string_view extra = "");
  // Text turned to read upwards, centred on (x, y).
  void vertical_text(double x, double y, std::string_view content);
  void line(double x1, double y1, double x2, double y2, std::string_view style);

 private:
  std::ostream& out_;
};

}  // namespace report
