// corrhorn-report: reads a geometry file written by corrhorn, prints its summary, section
// table and design warnings, and optionally writes CSV, JSON and SVG files.

#include <CLI/CLI.hpp>

#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <utility>

#include "body/body.h"
#include "report/body_checks.h"
#include "report/csv_writer.h"
#include "report/exit_status.h"
#include "report/horn_report.h"
#include "report/json_writer.h"
#include "report/svg_writer.h"
#include "report/text_report.h"

namespace {

using Writer = std::function<void(std::ostream&, const report::HornReport&)>;

// Writes one output file; false, with a message, when it cannot be written.
bool write_output(const std::string& path, const Writer& writer,
                  const report::HornReport& horn_report) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) writer(out, horn_report);
  if (out) out.close();
  if (!out) {
    std::cerr << "corrhorn-report: " << path << ": cannot write the file\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Reads a geometry file written by corrhorn, evaluates every expression, tabulates "
      "every section, checks the design rules and draws the horn.",
      "corrhorn-report"};
  std::string input;
  std::string csv;
  std::string json;
  std::string svg;
  bool strict = false;
  app.add_option("geometry-file", input, "Geometry file written by corrhorn")->required();
  app.add_option("--csv", csv, "Write one row per section to FILE")->type_name("FILE");
  app.add_option("--json", json, "Write summary, variables, sections and warnings to FILE")
      ->type_name("FILE");
  app.add_option("--svg", svg, "Draw the half-section and the slot-depth chart to FILE")
      ->type_name("FILE");
  app.add_flag("--strict", strict, "Exit with status 1 when a design check warns");
  app.set_version_flag("--version", std::string("corrhorn-report ") + CORRHORN_REPORT_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? report::exit_ok : report::exit_failure;
  }

  report::LoadResult loaded = report::load_file(input);
  if (loaded.status == report::LoadStatus::unreadable ||
      loaded.status == report::LoadStatus::malformed) {
    std::cerr << "corrhorn-report: " << loaded.message << '\n';
    return report::exit_failure;
  }
  report::HornReport& horn_report = loaded.report;
  for (const report::Diagnostic& problem : horn_report.problems) {
    std::cerr << "corrhorn-report: " << report::describe(problem, horn_report.file_name) << '\n';
  }
  // The physical horn, built once for the checks and the drawing.
  const body::BodyBuild horn_body = body::build_body(horn_report.horn);
  for (report::Warning& warning : report::check_body(horn_body, horn_report.horn)) {
    horn_report.warnings.push_back(std::move(warning));
  }
  report::write_text_report(std::cout, horn_report);
  bool written = true;
  if (!csv.empty()) written = write_output(csv, report::write_csv, horn_report) && written;
  if (!json.empty()) written = write_output(json, report::write_json, horn_report) && written;
  if (!svg.empty() && !horn_body.body) {
    // The drawing needs a body: the first reason none can be built.
    std::cerr << "corrhorn-report: " << horn_report.file_name << ": "
              << report::no_horn_reason(horn_body.obstacles.front(), horn_report.horn) << '\n';
    written = false;
  } else if (!svg.empty()) {
    const Writer drawing = [&](std::ostream& out, const report::HornReport& r) {
      report::write_svg(out, r, *horn_body.body);
    };
    written = write_output(svg, drawing, horn_report) && written;
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "corrhorn-report: cannot write the report to standard output\n";
    return report::exit_failure;
  }
  return report::exit_status(loaded.status, written, !horn_report.warnings.empty(), strict);
}
