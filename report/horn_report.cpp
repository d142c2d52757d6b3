#include "report/horn_report.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "report/file_parser.h"

namespace report {

LoadResult load_text(std::string_view text, std::string_view name) {
  LoadResult result;
  result.report.file_name = std::string(name);
  ParseResult parse = parse_geometry_file(text);
  if (parse.status != ParseStatus::ok) {
    result.status = LoadStatus::malformed;
    result.message = describe(parse.error, name);
    return result;
  }
  if (parse.file.variables.empty() && parse.file.objects.empty()) {
    result.status = LoadStatus::malformed;
    result.message =
        describe(Diagnostic{0, 0, "no variable and no object: not a geometry file"}, name);
    return result;
  }
  HornReport& report = result.report;
  report.file = std::move(parse.file);
  report.variables = evaluate_variables(report.file);
  HornBuild build = build_horn(report.file, report.variables);
  report.horn = std::move(build.horn);
  report.problems = report.variables.problems;
  report.problems.insert(report.problems.end(), build.problems.begin(), build.problems.end());
  std::stable_sort(report.problems.begin(), report.problems.end(),
                   [](const Diagnostic& a, const Diagnostic& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  report.warnings = check_design(report.horn);
  result.status = report.problems.empty() ? LoadStatus::ok : LoadStatus::incomplete;
  return result;
}

LoadResult load_file(const std::string& path) {
  auto unreadable = [&path](std::string_view reason) {
    LoadResult result;
    result.status = LoadStatus::unreadable;
    result.message = path + ": " + std::string(reason);
    result.report.file_name = path;
    return result;
  };
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    return unreadable("cannot read: it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) return unreadable("cannot open: " + std::string(std::strerror(errno)));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return unreadable("cannot read: " + std::string(std::strerror(errno)));
  return load_text(text, path);
}

}  // namespace report
