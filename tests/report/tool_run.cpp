/*
 * Starts the report program for the tests, either directly with captured output or through a shell
 * command, and writes the files they feed to it.
 */
#include "tool_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

namespace reporttest {

ToolRun run_tool(const std::vector<std::string>& arguments,
                 const std::filesystem::path& directory) {
  ToolRun run = testsupport::run_program(REPORT_BINARY, arguments, directory);
  std::filesystem::remove(directory / "stdout.txt");
  std::filesystem::remove(directory / "stderr.txt");
  return run;
}

int run_tool_in_shell(const std::string& before, const std::string& arguments,
                      const std::filesystem::path& directory) {
  const std::string command =
      "cd '" + directory.string() + "' && " + before + " '" + REPORT_BINARY + "' " + arguments;
  const int raw = std::system(command.c_str());
  // system returns a wait status rather than an exit code, so the code must be unpacked before a
  // test can compare it with 2.
  return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace reporttest
