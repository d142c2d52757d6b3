/*
 * Draws the cross-section of a horn body with its mirror image, axes, reference planes, dimensions
 * and legend. The scale and origin are worked out first, because the conversions from model to
 * pixel coordinates depend on them. Later elements cover earlier ones, so air is painted before
 * metal, and lines and labels come last. One scale serves both z and r, which keeps the
 * proportions true. The canvas and the body are held by reference and must outlive the drawing.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/number_text/number_text.h"
#include "report/svg_panels.h"

namespace report {
namespace {

// Fills and strokes of the half-section and its legend.
constexpr std::string_view metal_style = "fill=\"#8c96a3\" stroke=\"none\"";
// Air is outlined in its own colour so that adjacent regions show no seam.
constexpr std::string_view air_style = "fill=\"#d4e8fb\" stroke=\"#d4e8fb\" stroke-width=\"0.5\"";
constexpr std::string_view cone_style =
    "stroke=\"#e07b00\" stroke-width=\"1\" stroke-dasharray=\"8,5\"";
constexpr std::string_view folded_style =
    "stroke=\"#555555\" stroke-width=\"1.5\" stroke-dasharray=\"4,3\"";
// The planes carry their labels in the drawing itself, so this style has no legend entry.
constexpr std::string_view plane_style =
    "stroke=\"#7b3fb5\" stroke-width=\"1\" stroke-dasharray=\"3,3\"";
constexpr std::string_view dimension_style = "stroke=\"black\" stroke-width=\"0.8\"";
constexpr std::string_view label_font = "font-size=\"13\" font-style=\"italic\"";

class HalfSection {
 public:
  // out_ is the canvas's own stream, so direct writes and canvas calls appear in the order they
  // are made.
  HalfSection(SvgCanvas& canvas, const body::HornBody& body)
      : canvas_(canvas), out_(canvas.out()), body_(body) {}

  void draw() {
    place();
    canvas_.text(profile_left, plot_top - 42,
                 "Half-section in the z-r plane to scale, mirrored about the axis (" + unit() + ")",
                 "start", "font-size=\"14\"");
    // refX 10 puts the tip of the arrow on the end of the line, and auto-start-reverse turns it
    // round at the start, so one marker serves both ends. dimension() finds it by the id "arrow".
    out_ << "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" "
            "markerWidth=\"7\" markerHeight=\"7\" orient=\"auto-start-reverse\">"
            "<path d=\"M0,0 L10,5 L0,10 Z\" fill=\"black\"/></marker></defs>\n";
    // The model's frame: x = origin_x + z * scale, y = origin_y - r * scale.
    out_ << "<g id=\"half-section\" data-origin-x=\"" << number_text::round_trip(origin_x_)
         << "\" data-origin-y=\"" << number_text::round_trip(origin_y_) << "\" data-scale=\""
         << number_text::round_trip(scale_) << "\">\n";
    // The outline of the air spills a quarter pixel over its edges; painting the metal afterwards
    // covers it on the metal side.
    polygon(body_.waveguide, air_style);
    for (const body::Section& s : body_.sections) {
      polygon(s.bore, air_style);
      polygon(s.slot, air_style);
    }
    polygon(body_.metal, metal_style);
    folded_outline();
    // The group ends before the axes and labels, so it holds just the air, the metal and the
    // folded outline.
    out_ << "</g>\n";
    axes();
    planes();
    mirrored_line({body_.cone_throat, body_.cone_aperture}, cone_style);
    labels();
    legend();
  }

 private:
  std::string unit() const { return body_.unit; }

  // z = 0 falls on origin_x_, and negative z lies to its left.
  double x_of(double z) const { return origin_x_ + z * scale_; }
  // r above the axis; the mirror image below it.
  double y_of(double r) const { return origin_y_ - r * scale_; }

  // The polygon and its mirror image about the axis.
  void polygon(const body::Polygon& points, std::string_view style) {
    // SVG's y grows downwards, so negating r places the mirror image below the axis.
    for (const double side : {1.0, -1.0}) {
      std::string d;
      for (std::size_t i = 0; i < points.size(); ++i) {
        d += (i == 0 ? "M" : " L") + px(x_of(points[i].z)) + ',' + px(y_of(side * points[i].r));
      }
      out_ << "<path d=\"" << d << " Z\" " << style << "/>\n";
    }
  }

  // An open line through the points and its mirror image.
  void mirrored_line(const std::vector<body::Point>& points, std::string_view style) {
    // The path has no closing Z, and fill "none" is required because SVG fills even open paths
    // with black by default.
    for (const double side : {1.0, -1.0}) {
      std::string d;
      for (std::size_t i = 0; i < points.size(); ++i) {
        d += (i == 0 ? "M" : " L") + px(x_of(points[i].z)) + ',' + px(y_of(side * points[i].r));
      }
      out_ << "<path d=\"" << d << "\" fill=\"none\" " << style << "/>\n";
    }
  }

  // A dimension line with arrow heads at both ends.
  void dimension(double x1, double y1, double x2, double y2) {
    out_ << "<line x1=\"" << px(x1) << "\" y1=\"" << px(y1) << "\" x2=\"" << px(x2) << "\" y2=\""
         << px(y2) << "\" " << dimension_style
         << " marker-start=\"url(#arrow)\" marker-end=\"url(#arrow)\"/>\n";
  }

  // Fits the whole section, mirrored, into the drawing area.
  void place() {
    const auto& nodes = body_.exterior.nodes;
    // The back of the drawing is the feed plane or an exterior node behind it, whichever has the
    // lower z.
    double back = body_.feed_z;
    for (const body::Point& node : nodes) back = std::min(back, node.z);
    const double top = nodes[0].r;
    // The aperture lies at z = 0, so the span is the distance back from there. It must be
    // positive, as must top, for the scale to make sense.
    const double z_span = -back;
    const double height = plot_bottom - plot_top;
    // The tighter of the two fits wins. 1.08 leaves some room along z, and 2.3 leaves room beyond
    // the mirrored height of 2 * top. For an area of 900 by 460 with z_span 100 and top 20, the
    // fits are 8.33 and 10, so the scale is 8.33.
    scale_ = std::min((profile_right - profile_left) / (z_span * 1.08), height / (top * 2.3));
    // Centred across the drawing area.
    origin_x_ = (profile_left + profile_right + z_span * scale_) / 2;
    // The horn's axis runs through the middle, which gives both halves equal room.
    origin_y_ = plot_top + height / 2;
  }

  // The written outline behind the feed plane, where it folds back.
  void folded_outline() {
    // A body that folds back must have at least four exterior nodes, since nodes 1 to 3 are read
    // below.
    if (!body_.exterior.folds_back) return;
    const auto& nodes = body_.exterior.nodes;
    mirrored_line({nodes[1], nodes[2], nodes[3]}, folded_style);
  }

  void axes() {
    const double top = body_.exterior.nodes[0].r;
    // Needs at least three exterior nodes.
    const double left = x_of(std::min(body_.feed_z, body_.exterior.nodes[2].z));
    const double right = x_of(0) + 20;
    // The horn's axis.
    canvas_.line(left - 10, y_of(0), right, y_of(0),
                 std::string(axis_style) + " stroke-dasharray=\"12,3,2,3\"");
    // z along the bottom, r (above the axis) at the left.
    Range z_range;
    z_range.add(std::min(body_.feed_z, body_.exterior.nodes[2].z));
    z_range.add(0);
    // y_of(-top) is the lower edge of the mirror image, so the z axis clears it by 24 pixels.
    const double y_bottom = y_of(-top) + 24;
    canvas_.line(left, y_bottom, x_of(0), y_bottom, axis_style);
    // For z from -95 to 0 the step is 20, which gives ticks at -80, -60, -40, -20 and 0.
    for (const double z : ticks(z_range, 8)) {
      canvas_.line(x_of(z), y_bottom, x_of(z), y_bottom + 5, axis_style);
      canvas_.text(x_of(z), y_bottom + 18, number_text::significant(z, 6), "middle");
    }
    canvas_.text((left + x_of(0)) / 2, y_bottom + 36, "z (" + unit() + "), aperture plane at z = 0",
                 "middle");
    Range r_range;
    r_range.add(0);
    r_range.add(top);
    const double x_axis = left - 24;
    canvas_.line(x_axis, y_of(0), x_axis, y_of(top), axis_style);
    // Only the upper half gets ticks; the mirror image repeats the same radii.
    for (const double r : ticks(r_range, 4)) {
      canvas_.line(x_axis - 5, y_of(r), x_axis, y_of(r), axis_style);
      // SVG places text by its baseline, so the 4 extra pixels bring the label roughly level with
      // its tick.
      canvas_.text(x_axis - 8, y_of(r) + 4, number_text::significant(r, 6), "end");
    }
    canvas_.vertical_text(x_axis - 48, y_of(top / 2), "r (" + unit() + ")");
  }

  // The aperture plane and the feed plane.
  void planes() {
    // 12 % beyond the first node's radius stays inside the 15 % that place() leaves on each side
    // (2.3 / 2 = 1.15).
    const double top = body_.exterior.nodes[0].r * 1.12;
    // The anchors make both labels run inwards from their planes. The first label is an explicit
    // std::string because both tuples must have the same type to share a braced list.
    for (const auto& [z, label, anchor] :
         {std::tuple{0.0, std::string("aperture z = 0"), "end"},
          std::tuple{body_.feed_z, "feed z = " + number_text::significant(body_.feed_z, 6),
                     "start"}}) {
      canvas_.line(x_of(z), y_of(top), x_of(z), y_of(-top), plane_style);
      canvas_.text(x_of(z), y_of(top) - 4, label, anchor);
    }
  }

  // w, t, d_N and L of the last section, the one at the aperture.
  void labels() {
    // back() requires at least one section.
    const body::Section& s = body_.sections.back();
    const std::string n = std::to_string(s.number);
    // At 0.45 of the bore radius, the line for L lies in the open bore and off the axis.
    const double bore_mid = y_of(s.bore_radius * 0.45);
    dimension(x_of(s.z), bore_mid, x_of(s.end), bore_mid);
    canvas_.text((x_of(s.z) + x_of(s.end)) / 2, bore_mid - 5, "L", "middle", label_font);
    // Halfway across the width marked w, so the depth arrow runs along the middle of the slot.
    const double slot_mid = y_of((s.ridge_outer + s.bore_radius) / 2);
    dimension(x_of(s.slot_bottom), slot_mid, x_of(s.z), slot_mid);
    canvas_.text(x_of(s.slot_bottom) - 4, slot_mid + 4, "d" + n, "end", label_font);
    // Six pixels to the right of s.z, which keeps the arrow for w clear of the depth arrow that
    // ends there.
    const double front = x_of(s.z) + 6;
    dimension(front, y_of(s.ridge_outer), front, y_of(s.bore_radius));
    canvas_.text(front + 4, y_of((s.ridge_outer + s.bore_radius) / 2) + 4, "w", "start",
                 label_font);
    // t beside the ridge tip, in front of it.
    canvas_.line(x_of(s.z), y_of(s.ridge_inner), x_of(s.z) + 14, y_of(s.ridge_inner),
                 dimension_style);
    canvas_.line(x_of(s.z), y_of(s.ridge_outer), x_of(s.z) + 14, y_of(s.ridge_outer),
                 dimension_style);
    canvas_.text(x_of(s.z) + 16, y_of((s.ridge_inner + s.ridge_outer) / 2) + 4, "t", "start",
                 label_font);
    const std::string u = " " + unit();
    // The depth is derived here: s.z = -2 and slot_bottom = -12 give 10.
    canvas_.text(profile_left, plot_top - 24,
                 "section " + n + ": w = " + number_text::significant(body_.slot_w, 5) + u +
                     ", t = " + number_text::significant(body_.ridge, 5) + u + ", d" + n + " = " +
                     number_text::significant(s.z - s.slot_bottom, 5) + u +
                     ", L = " + number_text::significant(body_.axis_len, 5) + u,
                 "start");
  }

  void legend() {
    // Both lambdas capture x by reference and move it past their own label, so the order of the
    // calls sets the layout.
    double y = plot_top - 6;
    double x = profile_left;
    auto swatch = [&](std::string_view fill, const std::string& label) {
      out_ << "<rect x=\"" << px(x) << "\" y=\"" << px(y - 10) << "\" width=\"20\" height=\"12\" "
           << fill << "/>\n";
      canvas_.text(x + 26, y, label);
      // The label's width is estimated at 6.5 pixels per byte, not measured: "metal" moves x by 36
      // + 32.5 = 68.5.
      x += 36 + 6.5 * static_cast<double>(label.size());
    };
    auto stroke = [&](std::string_view style, const std::string& label) {
      canvas_.line(x, y - 4, x + 28, y - 4, style);
      canvas_.text(x + 34, y, label);
      x += 40 + 6.5 * static_cast<double>(label.size());
    };
    swatch(metal_style, "metal");
    swatch(air_style, body_.waveguide_length_assumed
                          ? "air (waveguide length not in the file: λ/2 drawn)"
                          : "air");
    // The body holds the tangent, so it is turned into degrees: 0.5 is shown as 26.57°.
    stroke(cone_style,
           "cone, flare " +
               number_text::significant(std::atan(body_.tan_flare) * 180 / std::numbers::pi, 4) +
               "°");
    // The same condition as in folded_outline(), so the legend lists this line only when it is
    // drawn.
    if (body_.exterior.folds_back) stroke(folded_style, "outline as written, folding back");
  }

  SvgCanvas& canvas_;
  std::ostream& out_;
  const body::HornBody& body_;
  // Pixel position of the point z = 0, r = 0, the centre of the aperture; place() sets it.
  double origin_x_ = 0;
  double origin_y_ = 0;
  // Pixels per unit of length.
  double scale_ = 1;
};

}  // namespace

void draw_half_section(SvgCanvas& canvas, const body::HornBody& body) {
  HalfSection(canvas, body).draw();
}

}  // namespace report
