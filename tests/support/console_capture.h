// Test support: runs text-layer code with the console attached to in-memory
// files, so a test can script the answers and read back what was written.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

class ConsoleCapture {
 public:
  // `input` is what the console will deliver; `terminal` selects the
  // interactive delivery instead of redirected records.
  explicit ConsoleCapture(std::string_view input = {}, bool terminal = false);
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  // Everything written to the console so far.
  std::string output();

 private:
  int input_fd_;
  int output_fd_;
};

// Reads a whole file; empty when it does not exist.
std::string read_file(const std::string& path);

// A fresh, empty temporary directory, removed with its files on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

}  // namespace testsupport
