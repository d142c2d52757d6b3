/*
 * Chains the stages from text to horn: parse, evaluate the variables, build the horn, then gather
 * the problems of the last two. A failed parse ends the chain with a message in the detail.
 * Problems in the later stages do not; they travel with the result, whose status becomes
 * incomplete.
 */
#include "geometry_reader/load.h"

#include <algorithm>
#include <utility>

#include "geometry_reader/file_bytes.h"
#include "geometry_reader/parser.h"

namespace geometry_reader {

LoadResult load_text(std::string_view text, std::string_view name) {
  LoadResult result;
  result.evaluated.file_name = std::string(name);
  ParseResult parse = parse_geometry_file(text);
  if (parse.status != ParseStatus::ok) {
    result.status = LoadStatus::malformed;
    result.detail = describe(parse.error, name);
    return result;
  }
  // An empty text, or one with scatterer references alone, parses without error and is turned away
  // here.
  if (parse.file.variables.empty() && parse.file.objects.empty()) {
    result.status = LoadStatus::malformed;
    result.detail =
        describe(Diagnostic{0, 0, "no variable and no object: not a geometry file"}, name);
    return result;
  }
  EvaluatedFile& evaluated = result.evaluated;
  evaluated.file = std::move(parse.file);
  evaluated.variables = evaluate_variables(evaluated.file);
  HornBuild build = build_horn(evaluated.file, evaluated.variables);
  evaluated.horn = std::move(build.horn);
  evaluated.problems = evaluated.variables.problems;
  evaluated.problems.insert(evaluated.problems.end(), build.problems.begin(), build.problems.end());
  // The stable sort keeps a variable's problem ahead of a horn problem reported at the same line
  // and column.
  std::stable_sort(evaluated.problems.begin(), evaluated.problems.end(),
                   [](const Diagnostic& a, const Diagnostic& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  result.status = evaluated.problems.empty() ? LoadStatus::ok : LoadStatus::incomplete;
  return result;
}

LoadResult load_file(const std::string& path) {
  FileBytes read = read_file_bytes(path);
  if (read.status == ReadStatus::ok) return load_text(read.bytes, path);
  LoadResult result;
  result.status = LoadStatus::unreadable;
  result.detail = path + ": " + read.reason;
  result.evaluated.file_name = path;
  return result;
}

}  // namespace geometry_reader
