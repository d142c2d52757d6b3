// Runs a built program as a user would, in a folder of its own, and keeps what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
  int status = -1;  // exit status, -1 when the run did not end normally
  std::string out;
  std::string err;
};

// Runs `program` with these arguments in `directory` through the shell; `environment`
// (assignments such as "PATH=/nowhere") goes before it on the command line. The output is
// caught in stdout.txt and stderr.txt in `directory`, which stay there.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& directory, const std::string& environment = "");

}  // namespace testsupport
