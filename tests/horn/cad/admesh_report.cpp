/*
 * Runs admesh on an STL file and reads the verdict out of its text. admesh_report gives the whole
 * report, and is_closed_mesh then picks counts out of it by label through value_after. Callers ask
 * have_admesh first, since the command is built from the ADMESH macro whatever it holds.
 */
#include "admesh_report.h"

#include <charconv>
#include <cstdlib>

namespace cadtest {

bool have_admesh() {
  const std::string_view admesh(ADMESH);
  // CMake's find_program leaves a value ending in NOTFOUND when it finds nothing.
  return !admesh.empty() && !admesh.ends_with("NOTFOUND");
}

std::optional<double> value_after(const std::string& report, std::string_view label) {
  std::size_t at = report.find(label);
  if (at == std::string::npos) return std::nullopt;
  at = report.find(':', at + label.size());
  if (at == std::string::npos) return std::nullopt;
  at = report.find_first_not_of(' ', at + 1);
  if (at == std::string::npos) return std::nullopt;
  double value = 0.0;
  const char* first = report.data() + at;
  // from_chars does not skip leading spaces, hence the step over them above; it stops at the first
  // character that is not part of the number.
  const auto [end, error] = std::from_chars(first, report.data() + report.size(), value);
  if (error != std::errc{} || end == first) return std::nullopt;
  return value;
}

std::string admesh_report(const testsupport::TempDir& dir, const std::string& stl) {
  const std::string report = dir.file("admesh.txt");
  const std::string command =
      std::string(ADMESH) + " --exact --normal-directions '" + stl + "' > '" + report + "' 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  return testsupport::read_file(report);
}

::testing::AssertionResult is_closed_mesh(const std::string& report) {
  if (report.find("Binary STL file") == std::string::npos)
    return ::testing::AssertionFailure() << "not a binary STL file:\n" << report;
  if (value_after(report, "Number of facets").value_or(0) <= 0)
    return ::testing::AssertionFailure() << "no facets:\n" << report;
  for (const std::string_view none :
       {"Facets with 1 disconnected edge", "Facets with 2 disconnected edges",
        "Facets with 3 disconnected edges", "Degenerate facets", "Edges fixed", "Facets removed",
        "Facets added", "Facets reversed", "Backwards edges"}) {
    // An optional without a value is unequal to 0.0, so a label absent from the report fails the
    // mesh too.
    if (value_after(report, none) != 0.0)
      return ::testing::AssertionFailure() << none << " is not 0:\n" << report;
  }
  if (value_after(report, "Number of parts") != 1.0)
    return ::testing::AssertionFailure() << "not one part:\n" << report;
  return ::testing::AssertionSuccess();
}

}  // namespace cadtest
