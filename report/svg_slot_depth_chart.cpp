/*
 * Draws the right-hand bar chart of the SVG, with slot depths in wavelengths. The draw method
 * first settles one value range from fixed limits and the depths present, because every vertical
 * position afterwards comes from that range through y_of. Band, axis and bars then follow in
 * painting order. A section without a depth keeps its place along the horizontal axis but gets no
 * bar.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "common/number_text/number_text.h"
#include "report/design_checks.h"
#include "report/svg_panels.h"

namespace report {
namespace {

using geometry_reader::Horn;
using geometry_reader::Section;

constexpr double chart_width = chart_right - chart_left;
constexpr double chart_height = plot_bottom - plot_top;

class SlotDepthChart {
 public:
  SlotDepthChart(SvgCanvas& canvas, const Horn& horn)
      : canvas_(canvas), out_(canvas.out()), horn_(horn) {}

  void draw() {
    canvas_.text(chart_left, plot_top - 40, "Slot depth per section (λ)", "start",
                 "font-size=\"14\"");
    // From 0 to 0.6 λ, stretched to show every depth with a margin.
    range_.add(0);
    // The fixed ends keep the zero line and the λ/2 limit in view even when all depths are small.
    range_.add(0.6);
    for (const Section& s : horn_.sections) {
      if (!s.slot_depth_wavelengths) continue;
      // The factor leaves a tenth of headroom: a depth of 0.8 asks for 0.88.
      range_.add(*s.slot_depth_wavelengths * 1.1);
    }
    // SVG paints later elements over earlier ones, so the filled band must come before the axis
    // and bars or it would hide them.
    recommended_band();
    axis();
    // Stops before bars(), which divides the chart width by the number of sections.
    if (horn_.sections.empty()) {
      canvas_.text(chart_left + chart_width / 2, plot_top + chart_height / 2, "no section",
                   "middle", "font-size=\"16\"");
      return;
    }
    bars();
  }

 private:
  // SVG y grows downwards, so depth is subtracted from the bottom edge. With a range of 0 to 0.6,
  // a depth of 0.3 lands at 530 - 0.5 * 440 = 310.
  double y_of(double depth) const {
    return plot_bottom - (depth - range_.low) / range_.span() * chart_height;
  }

  // The recommended band and its limits.
  void recommended_band() {
    // The larger depth has the smaller y, so the upper limit gives the rectangle's top edge and
    // the height comes out positive.
    const double band_top = y_of(max_slot_depth_wavelengths);
    out_ << "<rect x=\"" << px(chart_left) << "\" y=\"" << px(band_top) << "\" width=\""
         << px(chart_width) << "\" height=\"" << px(y_of(min_slot_depth_wavelengths) - band_top)
         << "\" fill=\"#d8f0d8\"/>\n";
    for (const auto& [depth, label] : {std::pair{min_slot_depth_wavelengths, "λ/4"},
                                       std::pair{max_slot_depth_wavelengths, "λ/2"}}) {
      canvas_.line(chart_left, y_of(depth), chart_right, y_of(depth),
                   "stroke=\"#2e8b2e\" stroke-dasharray=\"4,3\"");
      canvas_.text(chart_right + 4, y_of(depth) + 4, label);
    }
  }

  void axis() {
    canvas_.line(chart_left, y_of(range_.low), chart_left, y_of(range_.high), axis_style);
    // The zero line is placed by value and not at plot_bottom, since a negative depth pulls the
    // range below zero.
    canvas_.line(chart_left, y_of(0), chart_right, y_of(0), axis_style);
    for (const double d : ticks(range_, 6)) {
      canvas_.line(chart_left - 5, y_of(d), chart_left, y_of(d), axis_style);
      canvas_.text(chart_left - 8, y_of(d) + 4, number_text::significant(d, 3), "end");
    }
    canvas_.vertical_text(chart_left - 45, plot_top + chart_height / 2, "slot depth / λ");
    canvas_.text(chart_left + chart_width / 2, plot_bottom + 36, "section N (throat to aperture)",
                 "middle");
  }

  // One bar per section, green inside the band and red outside; at most about ten numbered.
  void bars() {
    const double slot = chart_width / static_cast<double>(horn_.sections.size());
    // Division rounded up: 10 sections or fewer give a step of 1, 26 give 3.
    const std::size_t label_every = (horn_.sections.size() + 9) / 10;
    for (std::size_t i = 0; i < horn_.sections.size(); ++i) {
      const Section& s = horn_.sections[i];
      const double x = chart_left + slot * static_cast<double>(i);
      const bool last = i + 1 == horn_.sections.size();
      // The last section is numbered in any case, and a regular label closer to it than one step
      // is dropped to avoid overlap. With 26 sections, index 24 is skipped because index 25
      // carries the last number.
      if (last || (i % label_every == 0 && i + label_every < horn_.sections.size())) {
        canvas_.text(x + slot / 2, plot_bottom + 18, std::to_string(s.number), "middle");
      }
      // Tested after the label, so a section without a depth is still numbered.
      if (!s.slot_depth_wavelengths) continue;
      const double depth = *s.slot_depth_wavelengths;
      const bool inside =
          depth >= min_slot_depth_wavelengths && depth <= max_slot_depth_wavelengths;
      // Clamping against zero makes the bar run between the zero line and the depth for either
      // sign, with top never below bottom.
      const double top = y_of(std::max(depth, 0.0));
      const double bottom = y_of(std::min(depth, 0.0));
      // The bar fills the middle 70 % of its slot, and the minimum height of 0.5 keeps a zero
      // depth visible.
      out_ << "<rect x=\"" << px(x + slot * 0.15) << "\" y=\"" << px(top) << "\" width=\""
           << px(slot * 0.7) << "\" height=\"" << px(std::max(bottom - top, 0.5)) << "\" fill=\""
           << (inside ? "#2e8b2e" : "#c62828") << "\"/>\n";
    }
  }

  SvgCanvas& canvas_;
  std::ostream& out_;
  const Horn& horn_;
  Range range_;
};

}  // namespace

void draw_slot_depth_chart(SvgCanvas& canvas, const Horn& horn) {
  SlotDepthChart(canvas, horn).draw();
}

}  // namespace report
