#include "report/writers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "report/design_checks.h"
#include "report/number_text.h"

namespace report {

using geofile::ExteriorNode;
using geofile::Horn;
using geofile::Quantity;
using geofile::Section;

namespace {

// The plot areas, in pixels.
constexpr double profile_left = 80;
constexpr double profile_right = 790;
constexpr double chart_left = 890;
constexpr double chart_right = 1170;
constexpr double plot_top = 90;
constexpr double plot_bottom = 530;

// Strokes of the drawing and its legend.
constexpr std::string_view axis_style = "stroke=\"black\" stroke-width=\"1\"";
constexpr std::string_view wall_style = "stroke=\"#1f5fbf\" stroke-width=\"2.5\"";
constexpr std::string_view cone_style =
    "stroke=\"#e07b00\" stroke-width=\"1.5\" stroke-dasharray=\"8,5\"";
constexpr std::string_view exterior_style = "stroke=\"#555555\" stroke-width=\"2\"";

// The input waveguide, dashed when its length is a guess.
std::string guide_style(bool known) {
  std::string style = "stroke=\"#7b3fb5\" stroke-width=\"2.5\"";
  if (!known) style += " stroke-dasharray=\"6,4\"";
  return style;
}

std::string escaped(std::string_view text) {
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

std::string px(double value) { return significant(value, 6); }

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts` pieces.
double nice_step(double span, int parts) {
  const double raw = span / parts;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= raw) return factor * power;
  }
  return 10 * power;
}

// Bounds of a set of values.
struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void add(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  double span() const { return high - low; }
};

// Round tick values inside a range, about `parts` of them; none for a range that is not finite.
std::vector<double> ticks(const Range& range, int parts) {
  std::vector<double> values;
  if (!std::isfinite(range.span()) || !(range.span() > 0)) return values;
  const double step = nice_step(range.span(), parts);
  const double first = std::ceil(range.low / step);
  for (int i = 0; i <= 2 * parts + 2; ++i) {
    const double value = (first + i) * step;
    if (value > range.high + step * 1e-9) break;
    values.push_back(std::abs(value) < step * 1e-9 ? 0 : value);
  }
  return values;
}

class SvgWriter {
 public:
  SvgWriter(std::ostream& out, const HornReport& report)
      : out_(out), report_(report), horn_(report.horn) {}

  void write() {
    out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << svg_width << "\" height=\""
         << svg_height << "\" viewBox=\"0 0 " << svg_width << ' ' << svg_height
         << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
         << "<rect x=\"0\" y=\"0\" width=\"" << svg_width << "\" height=\"" << svg_height
         << "\" fill=\"white\"/>\n";
    text(20, 28, "corrhorn-report: " + report_.file_name, "start",
         "font-size=\"16\" font-weight=\"bold\"");
    profile();
    chart();
    out_ << "</svg>\n";
  }

 private:
  std::string unit() const { return horn_.unit.empty() ? "length unit" : horn_.unit; }

  void text(double x, double y, std::string_view content, std::string_view anchor = "start",
            std::string_view extra = "") {
    out_ << "<text x=\"" << px(x) << "\" y=\"" << px(y) << "\" text-anchor=\"" << anchor << '"';
    if (!extra.empty()) out_ << ' ' << extra;
    out_ << '>' << escaped(content) << "</text>\n";
  }

  // Text turned to read upwards, centred on (x, y).
  void vertical_text(double x, double y, std::string_view content) {
    text(x, y, content, "middle", "transform=\"rotate(-90 " + px(x) + ' ' + px(y) + ")\"");
  }

  void line(double x1, double y1, double x2, double y2, std::string_view style) {
    out_ << "<line x1=\"" << px(x1) << "\" y1=\"" << px(y1) << "\" x2=\"" << px(x2) << "\" y2=\""
         << px(y2) << "\" " << style << "/>\n";
  }

  // A point of the half-profile: axial position and radius.
  struct Point {
    double z;
    double r;
  };

  double x_of(double z) const { return profile_left + (z - z_range_.low) * scale_; }
  double y_of(double r) const { return plot_bottom - (r - r_range_.low) * scale_; }

  // Where the input waveguide meets the first section (z = 0 when there is none).
  double throat() const {
    if (!horn_.sections.empty() && horn_.sections.front().z_start)
      return *horn_.sections.front().z_start;
    return 0;
  }

  std::vector<Point> stepped_wall() const {
    std::vector<Point> points;
    for (std::size_t i = 0; i < horn_.sections.size(); ++i) {
      const Section& s = horn_.sections[i];
      if (!s.z_start || !s.z_end || !s.input_radius) {
        points.clear();
        break;
      }
      points.push_back({*s.z_start, *s.input_radius});
      points.push_back({*s.z_end, *s.input_radius});
      const Quantity next =
          i + 1 < horn_.sections.size() ? horn_.sections[i + 1].input_radius : s.outer_radius;
      if (next) points.push_back({*s.z_end, *next});
    }
    return points;
  }

  bool cone(Point& from, Point& to) const {
    if (horn_.sections.empty() || !horn_.tan_flare || !horn_.input_radius) return false;
    const double z0 = throat();
    from = {z0, *horn_.input_radius};
    to = {0, *horn_.input_radius - z0 * *horn_.tan_flare};
    return true;
  }

  // The input waveguide from its back end to the throat; its length is a guess of λ/2 when the
  // file does not give it (`known` false).
  bool waveguide(Point& from, Point& to, bool& known) const {
    if (!horn_.input_radius) return false;
    known = horn_.waveguide_length.has_value();
    double length = 0;
    if (known) {
      length = *horn_.waveguide_length;
    } else if (horn_.design_wavelength) {
      length = *horn_.design_wavelength / 2;
    } else {
      return false;
    }
    from = {throat() - length, *horn_.input_radius};
    to = {throat(), *horn_.input_radius};
    return true;
  }

  std::vector<Point> exterior() const {
    std::vector<Point> points;
    for (const ExteriorNode& node : horn_.exterior) {
      if (node.z && node.radius) points.push_back({*node.z, *node.radius});
    }
    return points;
  }

  // An unfilled line through the points, in the given stroke.
  void polyline(const std::vector<Point>& points, std::string_view stroke) {
    std::string d;
    for (std::size_t i = 0; i < points.size(); ++i) {
      d += (i == 0 ? "M" : " L") + px(x_of(points[i].z)) + ',' + px(y_of(points[i].r));
    }
    out_ << "<path d=\"" << d << "\" fill=\"none\" " << stroke << "/>\n";
  }

  void profile() {
    const std::vector<Point> wall = stepped_wall();
    const std::vector<Point> outline = exterior();
    Point cone_from{}, cone_to{}, guide_from{}, guide_to{};
    bool guide_known = false;
    const bool has_cone = cone(cone_from, cone_to);
    const bool has_guide = waveguide(guide_from, guide_to, guide_known);

    z_range_.add(0);
    r_range_.add(0);
    for (const std::vector<Point>* set : {&wall, &outline}) {
      for (const Point& p : *set) {
        z_range_.add(p.z);
        r_range_.add(p.r);
      }
    }
    for (const auto& [use, p] :
         {std::pair{has_cone, cone_from}, std::pair{has_cone, cone_to},
          std::pair{has_guide, guide_from}, std::pair{has_guide, guide_to}}) {
      if (!use) continue;
      z_range_.add(p.z);
      r_range_.add(p.r);
    }
    if (!(z_range_.span() > 0)) z_range_.high = z_range_.low + 1;
    if (!(r_range_.span() > 0)) r_range_.high = r_range_.low + 1;
    const double margin_z = 0.04 * z_range_.span();
    const double margin_r = 0.08 * r_range_.span();
    z_range_.low -= margin_z;
    z_range_.high += margin_z;
    r_range_.high += margin_r;
    scale_ = std::min((profile_right - profile_left) / z_range_.span(),
                      (plot_bottom - plot_top) / r_range_.span());

    text(profile_left, plot_top - 40, "Half-profile in the z-r plane, to scale (" + unit() + ")",
         "start", "font-size=\"14\"");
    axes();
    if (outline.size() >= 2) polyline(outline, exterior_style);
    if (has_guide) polyline({guide_from, guide_to}, guide_style(guide_known));
    if (wall.size() >= 2) polyline(wall, wall_style);
    if (has_cone) polyline({cone_from, cone_to}, cone_style);
    legend(wall.size() >= 2, outline.size() >= 2, has_guide, guide_known, has_cone);
  }

  void axes() {
    const double x_left = profile_left;
    const double x_right = x_of(z_range_.high);
    const double y_axis = y_of(0);
    // The horn's axis, r = 0, and the r axis at the left edge.
    line(x_left, y_axis, x_right, y_axis,
         std::string(axis_style) + " stroke-dasharray=\"12,3,2,3\"");
    line(x_left, y_of(r_range_.low), x_left, y_of(r_range_.high), axis_style);
    for (const double z : ticks(z_range_, 8)) {
      const double x = x_of(z);
      line(x, y_axis, x, y_axis + 5, axis_style);
      text(x, y_axis + 18, significant(z, 6), "middle");
    }
    const int r_parts =
        std::max(2, static_cast<int>((y_of(r_range_.low) - y_of(r_range_.high)) / 40));
    for (const double r : ticks(r_range_, r_parts)) {
      const double y = y_of(r);
      line(x_left - 5, y, x_left, y, axis_style);
      text(x_left - 8, y + 4, significant(r, 6), "end");
    }
    text((x_left + x_right) / 2, y_axis + 36, "z (" + unit() + "), aperture plane at z = 0",
         "middle");
    vertical_text(x_left - 55, (y_of(r_range_.low) + y_of(r_range_.high)) / 2,
                  "r (" + unit() + ")");
  }

  void legend(bool wall, bool outline, bool guide, bool guide_known, bool cone) {
    double y = plot_top - 20;
    double x = profile_left;
    auto entry = [&](std::string_view style, const std::string& label) {
      line(x, y - 4, x + 28, y - 4, style);
      text(x + 34, y, label);
      x += 40 + 6.5 * static_cast<double>(label.size());
    };
    if (wall) entry(wall_style, "section radius (stepped)");
    if (cone) {
      entry(cone_style,
            "cone, flare " +
                (horn_.flare_degrees ? significant(*horn_.flare_degrees, 4) : std::string("?")) +
                "°");
    }
    if (guide) {
      entry(guide_style(guide_known),
            guide_known ? "input waveguide" : "input waveguide (length not in file, λ/2 shown)");
    }
    if (outline) entry(exterior_style, "exterior");
  }

  void chart() {
    const double width = chart_right - chart_left;
    const double height = plot_bottom - plot_top;
    text(chart_left, plot_top - 40, "Slot depth per section (λ)", "start", "font-size=\"14\"");
    Range range;
    range.add(0);
    range.add(0.6);
    for (const Section& s : horn_.sections) {
      if (!s.slot_depth_wavelengths) continue;
      range.add(*s.slot_depth_wavelengths * 1.1);
    }
    auto y_of_depth = [&](double depth) {
      return plot_bottom - (depth - range.low) / range.span() * height;
    };
    // The recommended band and its limits.
    const double band_top = y_of_depth(max_slot_depth_wavelengths);
    out_ << "<rect x=\"" << px(chart_left) << "\" y=\"" << px(band_top) << "\" width=\""
         << px(width) << "\" height=\"" << px(y_of_depth(min_slot_depth_wavelengths) - band_top)
         << "\" fill=\"#d8f0d8\"/>\n";
    for (const auto& [depth, label] : {std::pair{min_slot_depth_wavelengths, "λ/4"},
                                       std::pair{max_slot_depth_wavelengths, "λ/2"}}) {
      line(chart_left, y_of_depth(depth), chart_right, y_of_depth(depth),
           "stroke=\"#2e8b2e\" stroke-dasharray=\"4,3\"");
      text(chart_right + 4, y_of_depth(depth) + 4, label);
    }
    line(chart_left, y_of_depth(range.low), chart_left, y_of_depth(range.high), axis_style);
    line(chart_left, y_of_depth(0), chart_right, y_of_depth(0), axis_style);
    for (const double d : ticks(range, 6)) {
      line(chart_left - 5, y_of_depth(d), chart_left, y_of_depth(d), axis_style);
      text(chart_left - 8, y_of_depth(d) + 4, significant(d, 3), "end");
    }
    vertical_text(chart_left - 45, plot_top + height / 2, "slot depth / λ");
    text(chart_left + width / 2, plot_bottom + 36, "section N (throat to aperture)", "middle");
    if (horn_.sections.empty()) {
      text(chart_left + width / 2, plot_top + height / 2, "no section", "middle",
           "font-size=\"16\"");
      return;
    }
    const double slot = width / static_cast<double>(horn_.sections.size());
    const std::size_t label_every = (horn_.sections.size() + 9) / 10;
    for (std::size_t i = 0; i < horn_.sections.size(); ++i) {
      const Section& s = horn_.sections[i];
      const double x = chart_left + slot * static_cast<double>(i);
      const bool last = i + 1 == horn_.sections.size();
      if (last || (i % label_every == 0 && i + label_every < horn_.sections.size())) {
        text(x + slot / 2, plot_bottom + 18, std::to_string(s.number), "middle");
      }
      if (!s.slot_depth_wavelengths) continue;
      const double depth = *s.slot_depth_wavelengths;
      const bool inside = depth >= 0.25 && depth <= 0.5;
      const double top = y_of_depth(std::max(depth, 0.0));
      const double bottom = y_of_depth(std::min(depth, 0.0));
      out_ << "<rect x=\"" << px(x + slot * 0.15) << "\" y=\"" << px(top) << "\" width=\""
           << px(slot * 0.7) << "\" height=\"" << px(std::max(bottom - top, 0.5)) << "\" fill=\""
           << (inside ? "#2e8b2e" : "#c62828") << "\"/>\n";
    }
  }

  std::ostream& out_;
  const HornReport& report_;
  const Horn& horn_;
  Range z_range_;
  Range r_range_;
  double scale_ = 1;
};

}  // namespace

void write_svg(std::ostream& out, const HornReport& report) { SvgWriter(out, report).write(); }

}  // namespace report
