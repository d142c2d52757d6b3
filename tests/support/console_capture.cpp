/*
 * Points the console at two memory files while a capture lives, and at standard input and output
 * again when it ends. Pending text is flushed before output is read or the console is switched.
 * Captures do not nest, since ending an inner one also detaches the outer.
 */
#include "support/console_capture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "textio/console.h"

namespace testsupport {

namespace {

int memory_file(std::string_view content) {
  int fd = memfd_create("corrhorn-test", 0);
  if (fd < 0) throw std::runtime_error("memfd_create failed");
  if (!content.empty() &&
      write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
    throw std::runtime_error("memfd write failed");
  // Writing left the offset at the end; reading must start at the first byte.
  lseek(fd, 0, SEEK_SET);
  return fd;
}

}  // namespace

ConsoleCapture::ConsoleCapture(std::string_view input, bool terminal)
    : input_fd_(memory_file(input)), output_fd_(memory_file({})) {
  textio::attach_console(input_fd_, output_fd_, terminal);
}

// The flush needs the memory file still attached, and the descriptors are closed only once the
// console has let go of them.
ConsoleCapture::~ConsoleCapture() {
  textio::flush_console();
  textio::attach_console(STDIN_FILENO, STDOUT_FILENO, false);
  close(input_fd_);
  close(output_fd_);
}

std::string ConsoleCapture::output() {
  textio::flush_console();
  std::string text;
  off_t size = lseek(output_fd_, 0, SEEK_END);
  text.resize(static_cast<std::size_t>(size));
  if (size > 0 && pread(output_fd_, text.data(), text.size(), 0) != size)
    throw std::runtime_error("memfd read failed");
  return text;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TempDir::TempDir() {
  // mkdtemp replaces the X characters in place, so this string then holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "corrhorn-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
