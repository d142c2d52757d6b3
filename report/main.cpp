// corrhorn-report: reads a geometry file written by corrhorn, prints its summary, section
// table and design warnings, and optionally writes CSV, JSON and SVG files.

#include <CLI/CLI.hpp>

#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <utility>

#include "geofile/load.h"
#include "report/body_checks.h"
#include "report/horn_report.h"
#include "report/writers.h"

namespace {

using Writer = std::function<void(std::ostream&, const report::HornReport&)>;

// Writes one output file; false, with a message, when it cannot be written.
bool write_output(const std::string& path, const Writer& writer,
                  const report::HornReport& horn_report) {
  // Binary mode keeps the line endings as the writer emits them on every platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) writer(out, horn_report);
  // Closing flushes the buffer, so a full disk may show up only here; a failed close sets the fail
  // state that the next test reads.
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
    // Requests for help and the version also arrive as exceptions: app.exit prints their text and
    // returns 0. Its other codes are folded into exit_failure, so the exit statuses stay limited
    // to the documented ones.
    const int status = app.exit(error);
    return status == 0 ? report::exit_ok : report::exit_failure;
  }

  geofile::LoadResult loaded = geofile::load_file(input);
  // Just these two statuses stop the run here. With another status the report is still printed,
  // and the status is judged in the final return.
  if (loaded.status == geofile::LoadStatus::unreadable ||
      loaded.status == geofile::LoadStatus::malformed) {
    std::cerr << "corrhorn-report: " << loaded.message << '\n';
    return report::exit_failure;
  }
  // Only the evaluated member is moved from; loaded.status is still needed at the end.
  const report::HornReport horn_report = report::report_on(std::move(loaded.evaluated));
  for (const geofile::Diagnostic& problem : horn_report.problems) {
    std::cerr << "corrhorn-report: " << geofile::describe(problem, horn_report.file_name) << '\n';
  }
  report::write_text_report(std::cout, horn_report);
  bool written = true;
  // The call stands to the left of && so that it runs even after an earlier output failed. With
  // the operands swapped, one failure would skip the files that follow.
  if (!csv.empty()) written = write_output(csv, report::write_csv, horn_report) && written;
  if (!json.empty()) written = write_output(json, report::write_json, horn_report) && written;
  if (!svg.empty() && !horn_report.body.body) {
    // The drawing needs a body: the first reason none can be built.
    std::cerr << "corrhorn-report: " << horn_report.file_name << ": "
              << report::no_horn_reason(horn_report.body.obstacles.front(), horn_report.horn)
              << '\n';
    // A drawing that was asked for but cannot be made counts as an output not written, so the run
    // ends in failure.
    written = false;
  } else if (!svg.empty()) {
    written = write_output(svg, report::write_svg, horn_report) && written;
  }
  // Output may still sit in the buffer; flushing brings a late write error into the stream state
  // before it is tested.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "corrhorn-report: cannot write the report to standard output\n";
    return report::exit_failure;
  }
  return report::exit_status(loaded.status, written, !horn_report.warnings.empty(), strict);
}
