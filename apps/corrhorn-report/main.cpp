// corrhorn-report: reads a geometry file written by corrhorn, prints its summary, section
// table and design warnings, and optionally writes CSV, JSON, SVG, STEP and STL files.

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "common/exit_status/exit_status.h"
#include "common/file_output/file_output.h"
#include "common/version/version.h"
#include "geometry_reader/load.h"
#include "report/body_checks.h"
#include "report/cad_writer.h"
#include "report/horn_report.h"
#include "report/writers.h"

namespace {

// What the command line asks for; an empty path leaves that file unwritten.
struct Request {
  std::string input;
  std::string csv;
  std::string json;
  std::string svg;
  std::string step;
  std::string stl;
  double stl_tolerance_mm = 0.01;
  bool strict = false;

  // The drawing and the CAD files are made from the physical horn.
  bool needs_body() const { return !svg.empty() || !step.empty() || !stl.empty(); }
};

void tell(const std::string& text) { std::cerr << "corrhorn-report: " << text << '\n'; }

// Standard output, written at once, remembering the system's reason for the first failure
// (a full disk, a closed pipe).
class StandardOutput {
 public:
  void print(std::string_view text) {
    while (error_ == 0 && !text.empty()) {
      const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
      if (written < 0) {
        if (errno != EINTR) error_ = errno;
        continue;
      }
      text.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  // True when everything printed reached standard output; told when it did not.
  bool written(const std::string& what) const {
    if (error_ == 0) return true;
    tell("cannot write " + what + " to standard output: " + std::strerror(error_));
    return false;
  }

 private:
  int error_ = 0;
};

struct CommandLine {
  Request request;
  std::optional<int> exit;  // set when the run ends here: --help, --version or a wrong line
};

// The text printed on standard output and the status, for --help and --version.
int answer(const std::string& text, const std::string& what) {
  StandardOutput out;
  out.print(text);
  return out.written(what) ? exit_status::ok : exit_status::failure;
}

// A finite number above 0: CLI11's own range check names the largest double as the bound.
const CLI::Validator above_zero(
    [](std::string& text) {
      double value = 0;
      const char* end = text.data() + text.size();
      const auto [stop, error] = std::from_chars(text.data(), end, value);
      if (error == std::errc() && stop == end && std::isfinite(value) && value > 0)
        return std::string();
      return "'" + text + "' is not a number above 0";
    },
    "");

CommandLine parse_command_line(int argc, char** argv) {
  CLI::App app{
      "Reads a geometry file written by corrhorn, evaluates every expression, tabulates "
      "every section, checks the design rules and draws the horn.",
      "corrhorn-report"};
  CommandLine line;
  Request& request = line.request;
  app.add_option("geometry-file", request.input, "Geometry file written by corrhorn")->required();
  app.add_option("--csv", request.csv, "Write one row per section to FILE")->type_name("FILE");
  app.add_option("--json", request.json, "Write summary, variables, sections and warnings to FILE")
      ->type_name("FILE");
  app.add_option("--svg", request.svg, "Draw the half-section and the slot-depth chart to FILE")
      ->type_name("FILE");
  app.add_option("--step", request.step,
                 "Write the metal as one solid to FILE (STEP AP214, millimetres)")
      ->type_name("FILE");
  app.add_option("--stl", request.stl, "Write the metal as a binary STL mesh to FILE (millimetres)")
      ->type_name("FILE");
  app.add_option("--stl-tolerance", request.stl_tolerance_mm,
                 "Largest distance of the STL mesh from the surface, in mm")
      ->type_name("MM")
      ->default_val(0.01)
      ->check(above_zero);
  app.add_flag("--strict", request.strict, "Exit with status 1 when a design check warns");
  app.set_version_flag("--version", std::string("corrhorn-report ") + version::number);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    line.exit = answer(app.help(), "the help");
  } catch (const CLI::CallForVersion& version) {
    line.exit = answer(std::string(version.what()) + '\n', "the version");
  } catch (const CLI::ParseError& error) {
    // What was wrong, then the parser's hint to run with --help.
    std::cerr << "corrhorn-report: " << CLI::FailureMessage::simple(&app, error);
    line.exit = exit_status::failure;
  }
  return line;
}

// The geometry file read and evaluated, and the report on it; no report when the file could not
// be read or parsed. What could not be read or evaluated is told on standard error.
struct ReadFile {
  geometry_reader::LoadStatus status = geometry_reader::LoadStatus::ok;
  std::optional<report::HornReport> report;
};

ReadFile read_and_evaluate(const std::string& path) {
  geometry_reader::LoadResult loaded = geometry_reader::load_file(path);
  if (loaded.status == geometry_reader::LoadStatus::unreadable ||
      loaded.status == geometry_reader::LoadStatus::malformed) {
    tell(loaded.detail);
    return {loaded.status, std::nullopt};
  }
  ReadFile read{loaded.status, report::report_on(std::move(loaded.evaluated))};
  for (const geometry_reader::Diagnostic& problem : read.report->problems) {
    tell(geometry_reader::describe(problem, read.report->file_name));
  }
  return read;
}

using Writer = std::function<void(std::ostream&, const report::HornReport&)>;

// Writes one file with one of the report's writers, whole or not at all; false, told with the
// system's reason, when it cannot be written.
bool write_report_file(const std::string& path, const Writer& writer,
                       const report::HornReport& horn_report) {
  const file_output::FileWrite file = file_output::write_file(
      path, [&writer, &horn_report](std::ostream& out) { writer(out, horn_report); });
  if (file.ok()) return true;
  tell(file.detail);
  return false;
}

// Tells how writing one CAD file went: its failure on standard error; once written, where the
// metal was closed when the exterior outline folds back. False when the file was not written.
bool tell_cad_file(const std::string& path, const report::CadFileResult& result,
                   const body::HornBody& body, StandardOutput& out) {
  if (!result.ok()) {
    tell(result.detail);
    return false;
  }
  if (body.closed_at_waveguide_end) {
    std::ostringstream line;
    line << path << ": the exterior outline folds back past the waveguide's end; the metal "
         << "is closed there, at z = " << body.feed_z * body.mm_per_unit << " mm\n";
    out.print(line.str());
  }
  return true;
}

// The drawing and the CAD files, from the physical horn, which must have been built.
bool write_body_files(const Request& request, const report::HornReport& horn_report,
                      const body::HornBody& horn_body, StandardOutput& out) {
  bool written = true;
  if (!request.svg.empty()) {
    written = write_report_file(request.svg, report::write_svg, horn_report) && written;
  }
  if (!request.step.empty()) {
    written = tell_cad_file(request.step, report::write_step_file(request.step, horn_body),
                            horn_body, out) &&
              written;
  }
  if (!request.stl.empty()) {
    const report::CadFileResult stl =
        report::write_stl_file(request.stl, horn_body, request.stl_tolerance_mm);
    written = tell_cad_file(request.stl, stl, horn_body, out) && written;
  }
  return written;
}

// Every requested file, each tried even when an earlier one failed; true when all were written.
// Without a horn, nothing is drawn.
bool write_requested_files(const Request& request, const report::HornReport& horn_report,
                           StandardOutput& out) {
  bool written = true;
  if (!request.csv.empty()) {
    written = write_report_file(request.csv, report::write_csv, horn_report) && written;
  }
  if (!request.json.empty()) {
    written = write_report_file(request.json, report::write_json, horn_report) && written;
  }
  if (request.needs_body()) {
    const std::optional<body::HornBody>& horn_body = horn_report.body.body;
    written = horn_body && write_body_files(request, horn_report, *horn_body, out) && written;
  }
  return written;
}

// The first reason no horn can be built, told; false then.
bool horn_built(const report::HornReport& horn_report) {
  if (horn_report.body.body) return true;
  tell(horn_report.file_name + ": " +
       body::no_horn_reason(horn_report.body.obstacles.front(), horn_report.horn));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine command_line = parse_command_line(argc, argv);
  if (command_line.exit) return *command_line.exit;
  const Request& request = command_line.request;

  const ReadFile read = read_and_evaluate(request.input);
  if (!read.report) return exit_status::failure;
  const report::HornReport& horn_report = *read.report;

  StandardOutput out;
  std::ostringstream text;
  report::write_text_report(text, horn_report);
  out.print(text.str());
  const bool built = horn_built(horn_report);
  const bool written = write_requested_files(request, horn_report, out);
  if (!out.written("the report")) return exit_status::failure;
  return report::exit_status(read.status, built, written, !horn_report.warnings.empty(),
                             request.strict);
}
