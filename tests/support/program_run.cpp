/*
 * Builds one shell command that changes folder, applies the environment and redirects both output
 * streams to files, then reads those files back.
 */
#include "support/program_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/console_capture.h"

namespace testsupport {
namespace {

// The argument in single quotes for the shell.
std::string quoted(const std::string& argument) {
  std::string out = "'";
  // A quote cannot be escaped inside single quotes, so it closes them, adds \' and reopens: it's
  // becomes 'it'\''s'.
  for (const char c : argument) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& directory, const std::string& environment) {
  const std::filesystem::path out = directory / "stdout.txt";
  const std::filesystem::path err = directory / "stderr.txt";
  // The environment stays unquoted so that the shell reads it as assignments.
  std::string command =
      "cd " + quoted(directory.string()) + " && " + environment + " " + quoted(program);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " > " + quoted(out.string()) + " 2> " + quoted(err.string());
  const int raw = std::system(command.c_str());
  ProgramRun run;
  // The raw value is a wait status, so the exit code must be unpacked.
  run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = read_file(out.string());
  run.err = read_file(err.string());
  return run;
}

}  // namespace testsupport
