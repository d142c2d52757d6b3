/*
 * Turns a unit number and a possibly blank name into an open descriptor attached to a channel, and
 * closes it again. The name comes from the caller, then from the kept command-line arguments, then
 * from console prompts; it is made absolute, tried in up to three access modes and handed to
 * attach_file. The argument list and the position in it are shared between opens, so
 * keep_command_arguments has to run before the first blank name.
 */
#include "textio/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "textio/channel.h"
#include "textio/channel_numbers.h"

namespace textio {

namespace {

constexpr std::size_t longest_full_path = 256;

std::vector<std::string> command_arguments;
std::size_t next_argument = 0;

std::string current_directory() {
  char buffer[PATH_MAX + 1];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string(".");
}

// A blank name is taken from the next unused command-line argument, else
// asked for at the console until a name is given.
std::string file_name_for(int unit, std::string_view name_text) {
  std::string name = trimmed_name(name_text);
  // An argument is used up once taken, even if it is blank, so two opens with blank names get the
  // first and second arguments in turn.
  while (name.empty() && next_argument < command_arguments.size())
    name = trimmed_name(command_arguments[next_argument++]);
  std::string line;
  while (name.empty()) {
    detail::write_console_text("File name missing or blank - please enter file name");
    detail::write_console_text("UNIT " + std::to_string(unit) + "? ");
    // Reported under the console's unit, because it is the console that ran out, not the file
    // being opened.
    if (!detail::read_line(detail::console_input(), line))
      report_severe(Diagnostic::end_of_file, console_input_unit);
    name = trimmed_name(line);
  }
  return name;
}

bool is_directory(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void keep_command_arguments(int argc, char** argv) {
  // Skips the program name; with argc 0 the range is empty instead of starting past its end.
  command_arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
  next_argument = 0;
}

std::string trimmed_name(std::string_view name_text) {
  // Blanks and NULs may be mixed at the end, but NULs in front stay.
  while (!name_text.empty() && (name_text.back() == ' ' || name_text.back() == '\0'))
    name_text.remove_suffix(1);
  while (!name_text.empty() && name_text.front() == ' ') name_text.remove_prefix(1);
  return std::string(name_text);
}

std::string full_path(std::string_view name, std::string_view cwd) {
  if (name.starts_with('/')) return std::string(name);
  std::string path(cwd);
  path += '/';
  path += name;
  return path;
}

Diagnostic open_failure_diagnostic(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR: return Diagnostic::file_not_found;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return Diagnostic::access_not_allowed;
    case EMFILE:
    case ENFILE: return Diagnostic::too_many_open_files;
    case ENXIO:
    case ENODEV: return Diagnostic::no_such_device;
    case ENAMETOOLONG: return Diagnostic::file_name_error;
    default: return Diagnostic::open_failure;
  }
}

void open_file(int unit, std::string_view name_text) {
  std::string path = full_path(file_name_for(unit, name_text), current_directory());
  // Measured after the directory is joined on: 256 characters pass, 257 do not.
  if (path.size() > longest_full_path) report_severe(Diagnostic::file_name_error, unit, path);
  constexpr mode_t new_file_mode = 0666;
  bool writable = true;
  // Without O_TRUNC an existing file keeps its contents.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, new_file_mode);
  if (fd < 0) {
    writable = false;
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Linux lets a directory open for reading; it is no file to use.
    if (fd >= 0 && is_directory(fd)) {
      close(fd);
      fd = -1;
      errno = EISDIR;
    }
  }
  // Reaches files that may be written but not read, so the channel counts as writable again.
  if (fd < 0) {
    writable = true;
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, new_file_mode);
  }
  // Here errno comes from the write-only attempt, the last one made.
  if (fd < 0) report_severe(open_failure_diagnostic(errno), unit, path);
  detail::attach_file(unit, fd, std::move(path), writable);
}

void close_file(int unit) {
  detail::Channel* channel = detail::find_channel(unit);
  // Closing a unit that has no open file does nothing.
  if (channel == nullptr || !channel->open) return;
  if (!detail::close_channel(*channel)) report_severe(Diagnostic::write_error, unit, channel->name);
}

}  // namespace textio
