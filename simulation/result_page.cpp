/*
 * Builds a single HTML page about a run, with its style and drawings inlined. The geometry file is
 * loaded again for the design sections, while the results come from summary.json, band.csv and the
 * SVG charts in the folder, which must therefore be written before the page. Page::write() loads
 * the geometry and the summary first, then calls one method for each section in reading order, all
 * writing to the same stream. Input that is missing or too large becomes a note in its section and
 * the page goes on. The sections share the parsed band table, the chart counter and the count of
 * inlined bytes.
 */
#include "simulation/result_page.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "common/number_text/number_text.h"
#include "geometry_reader/diagnostic.h"
#include "geometry_reader/load.h"
#include "report/horn_report.h"
#include "report/svg_canvas.h"
#include "report/writers.h"

namespace simulation {

namespace {

namespace fs = std::filesystem;
using geometry_reader::Quantity;
using nlohmann::json;

// The band's charts, drawn when the run had the figures for them.
constexpr std::string_view band_charts[] = {"band_gain", "band_beamwidth", "band_cross_polar",
                                            "band_phase_centre", "band_copolar_map"};

// band.csv's efficiency columns, shown in their own table.
constexpr std::string_view efficiency_columns[] = {
    "edge_taper_db", "spillover", "illumination", "phase", "polarisation", "aperture_efficiency"};

// The classes n, note and wide are written by row(), note() and table(), so a rename has to be
// made in both places. Printing undoes the sideways scrolling of wide tables, since paper cannot
// scroll. The text goes into the page unescaped, and a closing parenthesis followed by a double
// quote would end the raw string.
constexpr std::string_view style = R"(
@page { size: A4; margin: 14mm; }
body { font: 10pt/1.35 sans-serif; color: #111; max-width: 182mm; margin: 0 auto; padding: 8px; }
h1 { font-size: 16pt; margin: 0 0 4px; overflow-wrap: anywhere; }
h2 { font-size: 12.5pt; margin: 18px 0 6px; border-bottom: 1px solid #999; }
h3 { font-size: 10.5pt; margin: 10px 0 4px; }
table { border-collapse: collapse; margin: 4px 0 8px; font-size: 8.5pt; }
th, td { border: 1px solid #bbb; padding: 1px 5px; overflow-wrap: anywhere; }
th { background: #eee; font-weight: 600; }
td.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; overflow-wrap: normal; }
figure { margin: 6px 0 10px; }
figure svg { display: block; width: 100%; height: auto; max-height: 115mm; }
figcaption { font-size: 8.5pt; color: #444; }
p.note { color: #744; font-style: italic; }
.wide { overflow-x: auto; }
@media print {
  body { max-width: none; padding: 0; }
  h2, h3 { break-after: avoid; }
  figure, tr { break-inside: avoid; }
  thead { display: table-header-group; }
  .wide { overflow: visible; }
  table { font-size: 7.5pt; }
}
)";

// An empty quantity becomes "n/a", which row() recognises and aligns as a number.
std::string quantity_text(const Quantity& value, int digits = 7) {
  return value ? number_text::significant(*value, digits) : std::string("n/a");
}

// An empty file still has a text, an empty one; callers test the optional and not its length.
struct FileText {
  std::optional<std::string> text;
  std::string note;  // why there is no text
};

// A file's bytes when it exists and holds at most `largest`.
FileText read_bounded(const fs::path& path, std::uintmax_t largest) {
  std::error_code error;
  // The size is checked before reading so that a huge file is never loaded. The error_code
  // overload reports a missing file through `error` instead of throwing.
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return {std::nullopt, path.filename().string() + ": not written by this run"};
  if (size > largest)
    return {std::nullopt, path.filename().string() + ": " + std::to_string(size) +
                              " bytes, above the page's limit of " + std::to_string(largest) +
                              " bytes; left out"};
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The buffer iterators leave the stream's state alone, so what shows here is a failed opening,
  // which sets the fail bit without the end-of-file bit.
  if (!in.good() && !in.eof()) return {std::nullopt, path.filename().string() + ": unreadable"};
  if (text.size() > largest)  // grown since its size was read
    return {std::nullopt, path.filename().string() + ": above the page's limit of " +
                              std::to_string(largest) + " bytes; left out"};
  return {std::move(text), {}};
}

// Each occurrence of `from` in `text` replaced by `to`.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text. Here `to` often begins with `from`, as when an id
  // gets its prefix, and searching from the same place would match again without end. `from` must
  // not be empty, for the same reason.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// A chart's SVG for inlining: the XML prolog dropped, its ids made its own so that the glyphs
// and clips of several charts do not collide. Empty when it is no SVG or holds a script.
std::string inline_svg(std::string svg, const std::string& prefix) {
  const std::size_t start = svg.find("<svg");
  if (start == std::string::npos || svg.find("<script") != std::string::npos) return {};
  // Whatever comes before the svg element is dropped, because an XML prolog may not stand in the
  // middle of an HTML body.
  svg.erase(0, start);
  // Definitions and references must get the same prefix or the drawing loses its glyphs and clips.
  // With "c2-", the id p1 becomes c2-p1, and the references #p1 in href and url() become #c2-p1.
  replace_all(svg, "id=\"", "id=\"" + prefix);
  replace_all(svg, "href=\"#", "href=\"#" + prefix);
  replace_all(svg, "url(#", "url(#" + prefix);
  return svg;
}

std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, separator)) fields.push_back(field);
  // getline() yields no field after a final separator, so "a,b," would give two fields; the empty
  // third is added here to keep the columns aligned. An empty line gives no fields. Quotes have no
  // special meaning, so a field cannot hold the separator.
  if (!line.empty() && line.back() == separator) fields.emplace_back();
  return fields;
}

struct Csv {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// The first line that is not blank becomes the header. Text without such a line leaves the header
// empty, which is how band() recognises that there is no table.
Csv parse_csv(const std::string& text) {
  Csv csv;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // The carriage return goes before the test for emptiness, so a blank line with a Windows
    // ending is skipped too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (csv.header.empty())
      csv.header = split(line, ',');
    else
      csv.rows.push_back(split(line, ','));
  }
  return csv;
}

// Writes one page to one stream. The counters and the cached table are not reset, so each page
// needs a new object, and the stream and sources must outlive it because only references are held.
class Page {
 public:
  Page(std::ostream& out, const PageSources& sources) : out_(out), sources_(sources) {}

  void write() {
    const geometry_reader::LoadResult loaded = geometry_reader::load_file(sources_.input);
    // Other statuses still give a report, so a geometry file that was read but has problems gets
    // its full sections, with the problems listed under the design.
    const bool read = loaded.status != geometry_reader::LoadStatus::unreadable &&
                      loaded.status != geometry_reader::LoadStatus::malformed;
    std::optional<report::HornReport> horn;
    if (read) horn = report::report_on(loaded.evaluated);
    // Has to come before the sections, since efficiencies() and solver() look things up in
    // summary_.
    summary_ = read_json();

    out_ << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>corrhorn-simulate: " << report::markup_escaped(sources_.input)
         << "</title>\n<style>" << style << "</style>\n</head>\n<body>\n<h1>corrhorn-simulate: "
         << report::markup_escaped(sources_.input) << "</h1>\n";
    if (!read) note(loaded.detail);
    design(horn);
    drawing(horn);
    sections(horn);
    checks(horn);
    s11();
    band();
    patterns();
    efficiencies();
    solver();
    out_ << "</body>\n</html>\n";
  }

 private:
  // The id and title go out unescaped, so they must be plain literals as they are in the callers.
  // Every path out of a section method has to reach close_section(), early returns included.
  void open_section(std::string_view id, std::string_view title) {
    out_ << "<section id=\"" << id << "\">\n<h2>" << title << "</h2>\n";
  }
  void close_section() { out_ << "</section>\n"; }

  void note(const std::string& text) {
    out_ << "<p class=\"note\">" << report::markup_escaped(text) << "</p>\n";
  }

  void row(const std::vector<std::string>& cells, bool heading = false) {
    out_ << "<tr>";
    for (const std::string& cell : cells) {
      // Decides the alignment from the cell's first character: "-3.2" and "12.5" go to the right,
      // "met" to the left. The cast is needed because isdigit() is undefined for negative char
      // values, which the bytes of UTF-8 text can be.
      const bool number = !heading && !cell.empty() &&
                          (std::isdigit(static_cast<unsigned char>(cell.front())) ||
                           cell.front() == '-' || cell == "n/a" || cell == "nan");
      std::string text = report::markup_escaped(cell);
      // Long column names may break after their underscores.
      if (heading) replace_all(text, "_", "_<wbr>");
      out_ << (heading  ? "<th>"
               : number ? "<td class=\"n\">"
                        : "<td>")
           << text << (heading ? "</th>" : "</td>");
    }
    out_ << "</tr>\n";
  }

  // A table of label and value rows.
  void pairs(const std::vector<std::pair<std::string, std::string>>& lines) {
    out_ << "<table>\n<tbody>\n";
    for (const auto& [label, value] : lines)
      out_ << "<tr><th scope=\"row\">" << report::markup_escaped(label) << "</th><td>"
           << report::markup_escaped(value) << "</td></tr>\n";
    out_ << "</tbody>\n</table>\n";
  }

  void table(const std::vector<std::string>& header,
             const std::vector<std::vector<std::string>>& rows) {
    out_ << "<div class=\"wide\"><table>\n<thead>\n";
    row(header, true);
    out_ << "</thead>\n<tbody>\n";
    for (const std::vector<std::string>& cells : rows) row(cells);
    out_ << "</tbody>\n</table></div>\n";
  }

  // A chart of the folder inlined, or a note why not.
  void chart(const std::string& stem, std::string_view caption) {
    // The stem gives both the file looked up and the name shown in the caption, so notes and
    // captions point to the file in the folder.
    const std::string name = stem + ".svg";
    const FileText file = read_bounded(sources_.folder / name, page_largest_chart_bytes);
    if (!file.text) return note(file.note);
    // The total is limited as well as each chart. A chart refused here adds nothing to the count,
    // so a smaller one after it may still fit.
    if (inlined_ + file.text->size() > page_largest_charts_bytes)
      return note(name + ": " + std::to_string(file.text->size()) +
                  " bytes, past the page's limit of " + std::to_string(page_largest_charts_bytes) +
                  " bytes of charts; left out");
    inlined_ += file.text->size();
    // The counter is shared with drawing(), so no two drawings of the page get the same prefix. A
    // chart refused below still uses up a number, which only leaves a gap.
    const std::string svg = inline_svg(*file.text, "c" + std::to_string(++charts_) + "-");
    if (svg.empty()) return note(name + ": not an SVG drawing; left out");
    out_ << "<figure>\n"
         << svg << "\n<figcaption>" << report::markup_escaped(std::string(caption)) << " ("
         << report::markup_escaped(name) << ")</figcaption>\n</figure>\n";
  }

  // Returns an object in every case, because value() on any other kind of JSON throws. After a
  // failure the lookups find nothing, and summary_note_ keeps the reason for solver() to print.
  json read_json() {
    const FileText file = read_bounded(sources_.folder / "summary.json", page_largest_table_bytes);
    if (!file.text) {
      summary_note_ = file.note;
      return json::object();
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next.
    json parsed = json::parse(*file.text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      summary_note_ = "summary.json: not a JSON object";
      return json::object();
    }
    return parsed;
  }

  std::string length(const geometry_reader::Horn& horn, const Quantity& value) const {
    if (!value) return "n/a";
    // When the geometry file names no unit, the bare number is shown and no unit is assumed.
    return number_text::significant(*value, 7) + (horn.unit.empty() ? "" : " " + horn.unit);
  }

  // The figures of corrhorn-report's summary, then the file's variables.
  void design(const std::optional<report::HornReport>& report) {
    open_section("design", "Design");
    if (!report) {
      note("the geometry file could not be read");
      return close_section();
    }
    const geometry_reader::Horn& h = report->horn;
    std::string waveguide =
        "radius " + length(h, h.input_radius) + ", k·a " + quantity_text(h.input_ka, 6);
    if (h.waveguide_length) waveguide += ", length " + length(h, h.waveguide_length);
    pairs({{"geometry file", report->file_name},
           {"length unit", h.unit.empty() ? "not named in the file" : h.unit},
           {"design frequency", h.frequency_hz
                                    ? number_text::significant(*h.frequency_hz / 1e9, 7) + " GHz"
                                    : std::string("n/a")},
           {"design wavelength", length(h, h.design_wavelength)},
           {"aperture radius", length(h, h.aperture_radius) + " = " +
                                   quantity_text(h.aperture_radius_wavelengths, 6) + " λ"},
           {"flare angle", quantity_text(h.flare_degrees, 6) + "° (tan_flare " +
                               quantity_text(h.tan_flare, 6) + ")"},
           {"sections", std::to_string(h.sections.size())},
           {"nslot", quantity_text(h.nslot)},
           {"slot_w", length(h, h.slot_w)},
           {"ridge", length(h, h.ridge)},
           {"axis_len", length(h, h.axis_len)},
           {"horn length", length(h, h.horn_length) + " (throat to aperture)"},
           {"input waveguide", waveguide}});
    std::vector<std::vector<std::string>> variables;
    // The names follow the file's order, while the values are looked up in the evaluated
    // variables; one without a value shows as "n/a".
    for (const geometry_reader::VariableBlock& block : report->file.variables)
      variables.push_back({block.name, quantity_text(report->variables.find(block.name))});
    out_ << "<h3>Variables</h3>\n";
    if (variables.empty())
      note("the file holds no variable");
    else
      table({"variable", "value"}, variables);
    // Problems found while loading appear as notes after the tables, so a figure shown as "n/a"
    // above may have its cause here.
    for (const geometry_reader::Diagnostic& problem : report->problems)
      note(geometry_reader::describe(problem, report->file_name));
    close_section();
  }

  void drawing(const std::optional<report::HornReport>& report) {
    open_section("drawing", "Half-section");
    // The report can exist without a body, when the file was read but no horn could be built from
    // it.
    if (!report || !report->body.body) {
      note("no horn could be built from the geometry file");
      return close_section();
    }
    std::ostringstream svg;
    // The half-section is drawn into a string first because its ids need a prefix, as those of the
    // charts do. It does not count towards the limit on chart bytes.
    report::write_svg(svg, *report);
    out_ << "<figure>\n"
         << inline_svg(svg.str(), "c" + std::to_string(++charts_) + "-")
         << "\n<figcaption>The half-section to scale and the slot depth of each section"
            "</figcaption>\n</figure>\n";
    close_section();
  }

  void sections(const std::optional<report::HornReport>& report) {
    open_section("sections", "Sections");
    if (!report || report->horn.sections.empty()) {
      note("no section");
      return close_section();
    }
    const geometry_reader::Horn& h = report->horn;
    out_ << "<p>From the throat at z = "
         << report::markup_escaped(length(h, h.sections.front().z_start))
         << " to the aperture plane z = 0.</p>\n";
    const std::string unit = " [" + (h.unit.empty() ? std::string("?") : h.unit) + "]";
    std::vector<std::string> header{"N"};
    // Heading and cells both run over section_columns, so a column added there appears in both and
    // they stay in step. Each cell is read through the column's pointer to member.
    for (const geometry_reader::SectionColumn& column : geometry_reader::section_columns)
      header.push_back(std::string(column.label) + (column.is_length ? unit : ""));
    std::vector<std::vector<std::string>> rows;
    for (const geometry_reader::Section& s : h.sections) {
      std::vector<std::string> cells{std::to_string(s.number)};
      // As corrhorn-report prints them: lengths to 7 significant digits, ratios to 5.
      for (const geometry_reader::SectionColumn& column : geometry_reader::section_columns)
        cells.push_back(quantity_text(s.*column.value, column.is_length ? 7 : 5));
      rows.push_back(std::move(cells));
    }
    table(header, rows);
    close_section();
  }

  void checks(const std::optional<report::HornReport>& report) {
    open_section("checks", "Design checks");
    if (!report) {
      note("the geometry file could not be read");
      return close_section();
    }
    std::vector<std::vector<std::string>> rows;
    for (const report::Warning& w : report->warnings) {
      std::string sections;
      // Joins the section numbers with spaces: 3, 4 and 5 become "3 4 5".
      for (int n : w.sections) sections += (sections.empty() ? "" : " ") + std::to_string(n);
      rows.push_back({w.rule, number_text::significant(w.value, 5),
                      w.low ? number_text::significant(*w.low, 5) : "",
                      w.high ? number_text::significant(*w.high, 5) : "", sections, w.message});
    }
    // A placeholder row keeps the table from being empty. The count below is therefore taken from
    // the warnings and not from the rows, and says 0 in this case.
    if (rows.empty()) rows.push_back({"every rule", "met", "", "", "", "no warning"});
    out_ << "<p>" << report->warnings.size()
         << (report->warnings.size() == 1 ? " warning" : " warnings") << ".</p>\n";
    table({"rule", "value", "low", "high", "sections", "warning"}, rows);
    close_section();
  }

  void s11() {
    open_section("s11", "Match: S11");
    chart("s11", "S11 across the band");
    close_section();
  }

  // band.csv, read once for the band's table and the efficiencies' table.
  const Csv& band_csv() {
    // The optional records that reading was tried, even when it failed and left an empty table.
    // Both sections thus show the same data, and band_note_ keeps the reason for band().
    if (!band_) {
      const FileText file = read_bounded(sources_.folder / "band.csv", page_largest_table_bytes);
      band_note_ = file.note;
      band_ = file.text ? parse_csv(*file.text) : Csv{};
    }
    return *band_;
  }

  // The columns of band.csv named (or not named) in `names`, the frequency always first.
  void band_table(const std::vector<std::string_view>& names, bool named) {
    const Csv& csv = band_csv();
    std::vector<std::size_t> columns;
    // Comparing the search's result with `named` lets one loop serve both tables. For a header of
    // frequency, gain and spillover, false keeps frequency and gain, true keeps frequency and
    // spillover. Column 0 is taken by position, whatever its name.
    for (std::size_t i = 0; i < csv.header.size(); ++i)
      if (i == 0 || (std::find(names.begin(), names.end(), csv.header[i]) != names.end()) == named)
        columns.push_back(i);
    std::vector<std::string> header;
    for (std::size_t i : columns) header.push_back(csv.header[i]);
    std::vector<std::vector<std::string>> rows;
    for (const std::vector<std::string>& fields : csv.rows) {
      std::vector<std::string> cells;
      // A row shorter than the header is filled with empty cells; fields beyond the header are
      // dropped.
      for (std::size_t i : columns) cells.push_back(i < fields.size() ? fields[i] : "");
      rows.push_back(std::move(cells));
    }
    table(header, rows);
  }

  void band() {
    open_section("band", "The horn as a feed across the band");
    const Csv& csv = band_csv();
    // An empty note with an empty header means that the file was read but held no line.
    if (csv.header.empty())
      note(band_note_.empty() ? "band.csv: empty" : band_note_);
    else
      band_table({std::begin(efficiency_columns), std::end(efficiency_columns)}, false);
    // These charts are optional, so a missing one is passed over in silence. Calling chart()
    // without the test would print a note for it, as happens for s11 and the patterns.
    for (std::string_view stem : band_charts)
      if (fs::exists(sources_.folder / (std::string(stem) + ".svg")))
        chart(std::string(stem), "Across the band");
    close_section();
  }

  void patterns() {
    open_section("patterns", "Radiation pattern cuts");
    if (sources_.pattern_stems.empty()) note("no pattern frequency");
    // The charts follow the order of the given stems, and those that come late are the first to be
    // left out once the total limit is reached.
    for (const std::string& stem : sources_.pattern_stems)
      chart(stem, "E, H and 45° cuts, co- and cross-polar");
    close_section();
  }

  void efficiencies() {
    open_section("efficiencies", "Feed efficiencies");
    const Csv& csv = band_csv();
    // The first efficiency column decides for the whole set; without it the section holds a note
    // and no table.
    if (std::find(csv.header.begin(), csv.header.end(), efficiency_columns[0]) ==
        csv.header.end()) {
      note("no reflector half-angle given (--half-angle or --f-over-d): no efficiency");
      return close_section();
    }
    // value() returns a copy, and binding it to the const reference keeps it alive to the end of
    // the method. The type and the key are tested before the lookup, as operator[] on a const
    // object requires the key to exist.
    const json& feed = summary_.value("feed", json::object());
    if (feed.is_object() && feed.contains("half_angle_deg") && feed["half_angle_deg"].is_number())
      out_ << "<p>Paraboloid of half-angle "
           << report::markup_escaped(
                  number_text::significant(feed["half_angle_deg"].get<double>(), 6))
           << "°.</p>\n";
    band_table({std::begin(efficiency_columns), std::end(efficiency_columns)}, true);
    close_section();
  }

  // A JSON value as text: strings as they are, the rest as JSON.
  static std::string value_text(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
  }

  // An object's members as label and value rows, nested objects' members as "outer.inner".
  static void flatten(const json& object, const std::string& prefix,
                      std::vector<std::pair<std::string, std::string>>& lines) {
    // A member b with value 1 inside an object a gives the row "a.b" and 1. Arrays stay on one row
    // as JSON text, and an empty nested object gives no row.
    for (const auto& [key, value] : object.items()) {
      if (value.is_object())
        flatten(value, prefix + key + ".", lines);
      else
        lines.emplace_back(prefix + key, value_text(value));
    }
  }

  void solver() {
    open_section("solver", "Solver and run");
    if (!summary_note_.empty()) note(summary_note_);
    for (const auto& [key, title] : {std::pair{"model", "Model"}, std::pair{"run", "Run"}}) {
      // The default is null, so a missing member and one that is not an object end in the same
      // note, and the loop goes on with the next.
      const json& object = summary_.value(key, json());
      if (!object.is_object()) {
        note(std::string("summary.json holds no \"") + key + "\"");
        continue;
      }
      std::vector<std::pair<std::string, std::string>> lines;
      flatten(object, "", lines);
      out_ << "<h3>" << title << "</h3>\n";
      pairs(lines);
    }
    close_section();
  }

  std::ostream& out_;
  const PageSources& sources_;
  json summary_;
  std::string summary_note_;
  // Empty until band_csv() is first called, so read the table through that method and not
  // directly.
  std::optional<Csv> band_;
  std::string band_note_;
  // Drawings numbered so far, for the prefixes of their ids.
  int charts_ = 0;
  std::uintmax_t inlined_ = 0;  // bytes of charts inlined so far
};

}  // namespace

file_output::FileWrite write_result_page(const PageSources& sources) {
  // The Page is made inside the callback because it needs the stream that write_file() opens, and
  // it lives only for that one call.
  return file_output::write_file(sources.folder / page_file_name,
                                 [&](std::ostream& out) { Page(out, sources).write(); });
}

}  // namespace simulation
