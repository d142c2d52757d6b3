// corrhorn-report: reads a geometry file written by corrhorn, prints its summary, section
// table and design warnings, and optionally writes CSV, JSON, SVG, STEP and STL files.

#include <CLI/CLI.hpp>

#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "geometry_reader/load.h"
#include "report/body_checks.h"
#include "report/cad_writer.h"
#include "report/horn_report.h"
#include "report/writers.h"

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

// Writes one CAD file of the body; false, with a message, when it cannot be written.
bool write_cad(const std::string& path, const std::function<std::string()>& writer,
               const body::HornBody& body) {
  if (const std::string failure = writer(); !failure.empty()) {
    std::cerr << "corrhorn-report: " << failure << '\n';
    return false;
  }
  if (body.closed_at_waveguide_end) {
    std::cout << path << ": the exterior outline folds back past the waveguide's end; the metal "
              << "is closed there, at z = " << body.feed_z * body.mm_per_unit << " mm\n";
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
  std::string step;
  std::string stl;
  double stl_tolerance_mm = 0.01;
  bool strict = false;
  app.add_option("geometry-file", input, "Geometry file written by corrhorn")->required();
  app.add_option("--csv", csv, "Write one row per section to FILE")->type_name("FILE");
  app.add_option("--json", json, "Write summary, variables, sections and warnings to FILE")
      ->type_name("FILE");
  app.add_option("--svg", svg, "Draw the half-section and the slot-depth chart to FILE")
      ->type_name("FILE");
  app.add_option("--step", step, "Write the metal as one solid to FILE (STEP AP214, millimetres)")
      ->type_name("FILE");
  app.add_option("--stl", stl, "Write the metal as a binary STL mesh to FILE (millimetres)")
      ->type_name("FILE");
  app.add_option("--stl-tolerance", stl_tolerance_mm,
                 "Largest distance of the STL mesh from the surface, in mm")
      ->type_name("MM")
      ->default_val(0.01)
      ->check(CLI::PositiveNumber);
  app.add_flag("--strict", strict, "Exit with status 1 when a design check warns");
  app.set_version_flag("--version", std::string("corrhorn-report ") + CORRHORN_REPORT_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? report::exit_ok : report::exit_failure;
  }

  geometry_reader::LoadResult loaded = geometry_reader::load_file(input);
  if (loaded.status == geometry_reader::LoadStatus::unreadable ||
      loaded.status == geometry_reader::LoadStatus::malformed) {
    std::cerr << "corrhorn-report: " << loaded.message << '\n';
    return report::exit_failure;
  }
  const report::HornReport horn_report = report::report_on(std::move(loaded.evaluated));
  for (const geometry_reader::Diagnostic& problem : horn_report.problems) {
    std::cerr << "corrhorn-report: " << geometry_reader::describe(problem, horn_report.file_name)
              << '\n';
  }
  report::write_text_report(std::cout, horn_report);
  bool written = true;
  if (!csv.empty()) written = write_output(csv, report::write_csv, horn_report) && written;
  if (!json.empty()) written = write_output(json, report::write_json, horn_report) && written;
  const bool needs_body = !svg.empty() || !step.empty() || !stl.empty();
  if (const std::optional<body::HornBody>& horn_body = horn_report.body.body; !horn_body) {
    if (needs_body) {
      // The drawing and the CAD files need a body: the first reason none can be built.
      std::cerr << "corrhorn-report: " << horn_report.file_name << ": "
                << body::no_horn_reason(horn_report.body.obstacles.front(), horn_report.horn)
                << '\n';
      written = false;
    }
  } else {
    if (!svg.empty()) written = write_output(svg, report::write_svg, horn_report) && written;
    if (!step.empty()) {
      const auto writer = [&] { return report::write_step_file(step, *horn_body); };
      written = write_cad(step, writer, *horn_body) && written;
    }
    if (!stl.empty()) {
      const auto writer = [&] { return report::write_stl_file(stl, *horn_body, stl_tolerance_mm); };
      written = write_cad(stl, writer, *horn_body) && written;
    }
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "corrhorn-report: cannot write the report to standard output\n";
    return report::exit_failure;
  }
  return report::exit_status(loaded.status, written, !horn_report.warnings.empty(), strict);
}
