/*
 * Takes a geometry file from bytes to a status with evaluated contents. load_file reads the whole
 * file and passes it to load_text, which parses it, evaluates the variables and builds the horn
 * from their values, each step needing the one before. A parse failure returns just the file name
 * and a message, while problems found later keep whatever could be computed.
 */
#include "geofile/load.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "geofile/parser.h"

namespace geofile {

LoadResult load_text(std::string_view text, std::string_view name) {
  LoadResult result;
  result.evaluated.file_name = std::string(name);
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
  EvaluatedFile& evaluated = result.evaluated;
  // Moved first, so that the variables and the horn are built from the file the result keeps.
  evaluated.file = std::move(parse.file);
  evaluated.variables = evaluate_variables(evaluated.file);
  HornBuild build = build_horn(evaluated.file, evaluated.variables);
  evaluated.horn = std::move(build.horn);
  evaluated.problems = evaluated.variables.problems;
  evaluated.problems.insert(evaluated.problems.end(), build.problems.begin(),
                            build.problems.end());
  std::stable_sort(evaluated.problems.begin(), evaluated.problems.end(),
                   [](const Diagnostic& a, const Diagnostic& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  result.status = evaluated.problems.empty() ? LoadStatus::ok : LoadStatus::incomplete;
  return result;
}

LoadResult load_file(const std::string& path) {
  auto unreadable = [&path](std::string_view reason) {
    LoadResult result;
    result.status = LoadStatus::unreadable;
    result.message = path + ": " + std::string(reason);
    result.evaluated.file_name = path;
    return result;
  };
  // This overload reports through error instead of throwing; a missing path yields false and is
  // left to the open below.
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    return unreadable("cannot read: it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) return unreadable("cannot open: " + std::string(std::strerror(errno)));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return unreadable("cannot read: " + std::string(std::strerror(errno)));
  return load_text(text, path);
}

}  // namespace geofile
