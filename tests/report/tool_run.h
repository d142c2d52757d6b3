#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace reporttest {

// What a run of corrhorn-report gave.
struct ToolRun {
  int status = -1;  // exit status, -1 when the run did not end normally
  std::string out;
  std::string err;
};

// Runs the built corrhorn-report with these arguments, in `directory`.
ToolRun run_tool(const std::vector<std::string>& arguments, const std::filesystem::path& directory);

void write_file(const std::filesystem::path& path, const std::string& text);

}  // namespace reporttest
