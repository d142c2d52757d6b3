// Opening and closing the two files, by a 40-character name text.
#pragma once

#include <string>
#include <string_view>

#include "textio/termination.h"

namespace textio {

// Keeps the command-line arguments, the fallback names for blank file names.
void keep_command_arguments(int argc, char** argv);

// Opens the channel read-write (else read-only, else write-only), creating a
// missing file; a blank name comes from the command line or the console.
void open_file(int unit, std::string_view name_text);

// Writes pending data and closes the file, which stays on disk.
void close_file(int unit);

// The name with leading and trailing blanks (and trailing NULs) dropped.
std::string trimmed_name(std::string_view name_text);

// The name itself when it begins with "/", else cwd + "/" + name.
std::string full_path(std::string_view name, std::string_view cwd);

// The diagnostic that an operating system's open failure (errno) selects.
Diagnostic open_failure_diagnostic(int error_number);

}  // namespace textio
