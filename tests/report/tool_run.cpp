#include "tool_run.h"

#include <fstream>

namespace reporttest {

ToolRun run_tool(const std::vector<std::string>& arguments,
                 const std::filesystem::path& directory) {
  ToolRun run = testsupport::run_program(REPORT_BINARY, arguments, directory);
  std::filesystem::remove(directory / "stdout.txt");
  std::filesystem::remove(directory / "stderr.txt");
  return run;
}

void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace reporttest
