#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace reporttest {

using ToolRun = testsupport::ProgramRun;

// Runs the built corrhorn-report with these arguments, in `directory`.
ToolRun run_tool(const std::vector<std::string>& arguments, const std::filesystem::path& directory);

// Runs the built corrhorn-report through the shell in `directory` and returns its exit status
// (-1 when it did not end normally): `before` goes ahead of the program (limits, traps), then the
// `arguments` as the shell reads them, redirections included.
int run_tool_in_shell(const std::string& before, const std::string& arguments,
                      const std::filesystem::path& directory);

void write_file(const std::filesystem::path& path, const std::string& text);

}  // namespace reporttest
