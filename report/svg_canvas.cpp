/*
 * Writes SVG elements to a stream and finds round tick values for an axis. Coordinates go through
 * px and text content is escaped, but anchor, style and extra are written as given, so callers
 * pass finished attribute text there.
 */
#include "report/svg_canvas.h"

#include <algorithm>
#include <cmath>

#include "common/number_text/number_text.h"

namespace report {
namespace {

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts` pieces.
double nice_step(double span, int parts) {
  // A span of 37 in 8 parts gives raw 4.625 and power 1, so the step is 5. A raw of 7 exceeds all
  // three factors and gives 10.
  const double raw = span / parts;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= raw) return factor * power;
  }
  return 10 * power;
}

}  // namespace

std::string markup_escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string px(double value) { return number_text::significant(value, 6); }

void Range::add(double value) {
  low = std::min(low, value);
  high = std::max(high, value);
}

std::vector<double> ticks(const Range& range, int parts) {
  std::vector<double> values;
  // An empty range has a span of minus infinity and a single value a span of 0; neither yields a
  // step.
  if (!std::isfinite(range.span()) || !(range.span() > 0)) return values;
  const double step = nice_step(range.span(), parts);
  const double first = std::ceil(range.low / step);
  for (int i = 0; i <= 2 * parts + 2; ++i) {
    // Multiplying instead of adding keeps rounding errors from piling up.
    const double value = (first + i) * step;
    // The tolerance keeps a last tick that rounding pushes just past the end.
    if (value > range.high + step * 1e-9) break;
    values.push_back(std::abs(value) < step * 1e-9 ? 0 : value);
  }
  return values;
}

void SvgCanvas::text(double x, double y, std::string_view content, std::string_view anchor,
                     std::string_view extra) {
  out_ << "<text x=\"" << px(x) << "\" y=\"" << px(y) << "\" text-anchor=\"" << anchor << '"';
  if (!extra.empty()) out_ << ' ' << extra;
  out_ << '>' << markup_escaped(content) << "</text>\n";
}

void SvgCanvas::vertical_text(double x, double y, std::string_view content) {
  // Rotates about the text's own position; a plain rotate would swing it around the drawing's
  // origin.
  text(x, y, content, "middle", "transform=\"rotate(-90 " + px(x) + ' ' + px(y) + ")\"");
}

void SvgCanvas::line(double x1, double y1, double x2, double y2, std::string_view style) {
  out_ << "<line x1=\"" << px(x1) << "\" y1=\"" << px(y1) << "\" x2=\"" << px(x2) << "\" y2=\""
       << px(y2) << "\" " << style << "/>\n";
}

}  // namespace report
