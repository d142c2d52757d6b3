// admesh's report on an STL file, and what a closed mesh of one solid shows in it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "support/console_capture.h"

namespace cadtest {

// True when admesh is installed (CI installs it).
bool have_admesh();

// The first number after the colon that follows label in admesh's report.
std::optional<double> value_after(const std::string& report, std::string_view label);

// admesh's report on the file: exact edge matching and a check of the facets' directions only,
// so nothing is joined by proximity or filled. Empty when admesh fails.
std::string admesh_report(const testsupport::TempDir& dir, const std::string& stl);

// A binary STL of one part with no open edge and nothing admesh had to mend.
::testing::AssertionResult is_closed_mesh(const std::string& report);

}  // namespace cadtest
