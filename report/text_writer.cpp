/*
 * Prints the report as plain text in three blocks: a summary of labelled values, a table with one
 * row per section, and the warnings. Small helpers turn optional quantities into text and pad it,
 * and the writer class calls them while streaming straight to the output. The table's headings,
 * units and rows all walk the same column list, which keeps them aligned.
 */
#include "report/writers.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/number_text/number_text.h"

namespace report {

using geometry_reader::Horn;
using geometry_reader::Quantity;
using geometry_reader::Section;
using geometry_reader::section_columns;
using geometry_reader::SectionColumn;

namespace {

constexpr int column_width = 12;

// An absent value becomes "n/a", so callers need not test a quantity before printing it.
std::string shown(const Quantity& value, int digits = 7) {
  return value ? number_text::significant(*value, digits) : std::string("n/a");
}

// The text right-aligned in `width` characters (counting a UTF-8 sequence as one).
std::string right(std::string_view text, int width) {
  // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are not counted, so "λ" takes two
  // bytes but one character of width.
  int length = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;
  }
  // Without the clamp at zero, a text longer than the width would give a negative count that
  // converts to a huge size.
  return std::string(static_cast<std::size_t>(std::max(0, width - length)), ' ') +
         std::string(text);
}

// A table cell: right-aligned in `width`, after at least one blank whatever its length.
std::string cell(std::string_view text, int width) {
  // A text of 12 or more characters fills a 12-wide column completely; the extra blank shifts the
  // row but keeps neighbouring values apart.
  const std::string aligned = right(text, width);
  return aligned.starts_with(' ') ? aligned : ' ' + aligned;
}

class TextReport {
 public:
  TextReport(std::ostream& out, const HornReport& report)
      : out_(out), report_(report), horn_(report.horn) {}

  void write() {
    out_ << "corrhorn-report: " << report_.file_name << "\n\n";
    summary();
    table();
    warnings();
  }

 private:
  // The unit follows only a present value, so the result is never "n/a mm"; an unnamed unit leaves
  // the bare number.
  std::string length(const Quantity& value) const {
    if (!value) return "n/a";
    return number_text::significant(*value, 7) + (horn_.unit.empty() ? "" : " " + horn_.unit);
  }

  void line(std::string_view label, const std::string& value) {
    std::string padded(label);
    // resize pads in bytes and would also cut a longer label, so labels must stay ASCII and within
    // 22 characters.
    padded.resize(22, ' ');
    out_ << "  " << padded << value << '\n';
  }

  void summary() {
    out_ << "Summary\n";
    line("length unit", horn_.unit.empty() ? "not named in the file" : horn_.unit);
    // Wavelength and frequency are tested separately, so either one can read "n/a" beside a valid
    // other. The frequency is divided by 1e9 to show GHz.
    line("design wavelength",
         length(horn_.design_wavelength) + ", that is " +
             (horn_.frequency_hz ? number_text::significant(*horn_.frequency_hz / 1e9, 7) + " GHz"
                                 : std::string("n/a")));
    line("aperture radius", length(horn_.aperture_radius) + " = " +
                                shown(horn_.aperture_radius_wavelengths, 6) + " λ");
    line("flare angle",
         shown(horn_.flare_degrees, 6) + "° (tan_flare " + shown(horn_.tan_flare, 6) + ")");
    line("nslot", shown(horn_.nslot));
    line("slot_w", length(horn_.slot_w));
    line("ridge", length(horn_.ridge));
    line("axis_len", length(horn_.axis_len));
    line("horn length", length(horn_.horn_length) + " (throat to aperture)");
    std::string waveguide =
        "radius " + length(horn_.input_radius) + ", k·a " + shown(horn_.input_ka, 6);
    // An absent waveguide length is left out of the line altogether, unlike the radius and k·a,
    // which show "n/a".
    if (horn_.waveguide_length) waveguide += ", length " + length(horn_.waveguide_length);
    line("input waveguide", waveguide);
    out_ << '\n';
  }

  void table() {
    // The early return also protects the front() call below, which needs at least one section.
    if (horn_.sections.empty()) {
      out_ << "Sections: none\n\n";
      return;
    }
    out_ << "Sections (from the throat at z = " << length(horn_.sections.front().z_start)
         << " to the aperture plane z = 0)\n";
    // Without a named unit the length columns are headed "[?]".
    const std::string unit = "[" + (horn_.unit.empty() ? std::string("?") : horn_.unit) + "]";
    out_ << right("N", 4);
    for (const SectionColumn& column : section_columns) out_ << cell(column.label, column_width);
    out_ << '\n' << right("", 4);
    for (const SectionColumn& column : section_columns) {
      out_ << cell(column.is_length ? unit : "", column_width);
    }
    out_ << '\n';
    for (const Section& s : horn_.sections) {
      out_ << right(std::to_string(s.number), 4);
      // Lengths to 7 significant digits, ratios to 5.
      for (const SectionColumn& column : section_columns) {
        // The column holds a pointer to a member of Section, so a column added to section_columns
        // appears here without a change to this loop.
        out_ << cell(shown(s.*column.value, column.is_length ? 7 : 5), column_width);
      }
      out_ << '\n';
    }
    out_ << '\n';
  }

  void warnings() {
    if (report_.warnings.empty()) {
      out_ << "Checks: no warning\n";
      return;
    }
    out_ << "Checks: " << report_.warnings.size()
         << (report_.warnings.size() == 1 ? " warning\n" : " warnings\n");
    for (const Warning& warning : report_.warnings)
      out_ << "  warning: " << warning.message << '\n';
  }

  std::ostream& out_;
  const HornReport& report_;
  const Horn& horn_;
};

}  // namespace

void write_text_report(std::ostream& out, const HornReport& report) {
  TextReport(out, report).write();
}

}  // namespace report
