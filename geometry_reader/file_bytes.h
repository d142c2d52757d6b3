#pragma once

#include <cstddef>
#include <string>

namespace geometry_reader {

// The most a geometry file is read for. corrhorn writes lines of a few dozen characters and
// files of some kilobytes per section; a source such as /dev/zero, which never ends a line,
// stops at the first bound instead of filling the memory.
inline constexpr std::size_t longest_line = std::size_t{1} << 20;   // 1 MiB, without its LF
inline constexpr std::size_t largest_file = std::size_t{64} << 20;  // 64 MiB

// Why reading stopped.
enum class ReadStatus {
  ok,              // the whole file is in `bytes`
  is_directory,    // the path names a directory
  cannot_open,     // the file does not exist or may not be read
  read_error,      // the system refused a read
  line_too_long,   // a line longer than longest_line
  file_too_large,  // more than largest_file bytes
};

struct FileBytes {
  ReadStatus status = ReadStatus::ok;
  std::string bytes;   // the file's content when the status is ok, without a leading UTF-8
                       // byte-order mark (as some editors write); one elsewhere stays
  std::string reason;  // otherwise, e.g. "line 1 is longer than 1 MiB: not a geometry file"
};

// Reads the whole file at `path`, within the bounds above.
FileBytes read_file_bytes(const std::string& path);

}  // namespace geometry_reader
