#include "tool_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "support/console_capture.h"

namespace reporttest {
namespace {

// The argument in single quotes for the shell.
std::string quoted(const std::string& argument) {
  std::string out = "'";
  for (const char c : argument) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

ToolRun run_tool(const std::vector<std::string>& arguments,
                 const std::filesystem::path& directory) {
  const std::filesystem::path out = directory / "stdout.txt";
  const std::filesystem::path err = directory / "stderr.txt";
  std::string command = "cd " + quoted(directory.string()) + " && " + quoted(REPORT_BINARY);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " > " + quoted(out.string()) + " 2> " + quoted(err.string());
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = testsupport::read_file(out.string());
  run.err = testsupport::read_file(err.string());
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace reporttest
