#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace reporttest {

using ToolRun = testsupport::ProgramRun;

// Runs the built corrhorn-report with these arguments, in `directory`.
ToolRun run_tool(const std::vector<std::string>& arguments, const std::filesystem::path& directory);

void write_file(const std::filesystem::path& path, const std::string& text);

}  // namespace reporttest
