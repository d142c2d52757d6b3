/*
 * Writes the complete SVG document: prolog, white background, title, the two panels and the
 * closing tag. The order is also the painting order, so the background has to come first.
 */
#include "report/svg_canvas.h"
#include "report/svg_panels.h"
#include "report/writers.h"

namespace report {

void write_svg(std::ostream& out, const HornReport& report) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << svg_width << "\" height=\""
      << svg_height << "\" viewBox=\"0 0 " << svg_width << ' ' << svg_height
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<rect x=\"0\" y=\"0\" width=\"" << svg_width << "\" height=\"" << svg_height
      << "\" fill=\"white\"/>\n";
  // The canvas writes to the same stream, so its elements fall between the opening and closing svg
  // tags.
  SvgCanvas canvas(out);
  canvas.text(20, 28, "corrhorn-report: " + report.file_name, "start",
              "font-size=\"16\" font-weight=\"bold\"");
  draw_half_section(canvas, *report.body.body);
  draw_slot_depth_chart(canvas, report.horn);
  out << "</svg>\n";
}

}  // namespace report
