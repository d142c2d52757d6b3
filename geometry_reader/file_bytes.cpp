/*
 * Reads a file into memory in blocks of 64 KiB, checking line length and total size as it goes, so
 * that an unsuitable source is given up early. A failure comes back as a status and a reason,
 * without bytes.
 */
#include "geometry_reader/file_bytes.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

namespace geometry_reader {
namespace {

constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

// Why the last system call failed.
std::string system_reason() { return std::strerror(errno); }

}  // namespace

FileBytes read_file_bytes(const std::string& path) {
  FileBytes result;
  // Clears the bytes so that a partial read is not handed out; `result` is moved from, so callers
  // return at once.
  auto stop = [&result](ReadStatus status, std::string reason) {
    result.status = status;
    result.bytes.clear();
    result.reason = std::move(reason);
    return std::move(result);
  };
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    return stop(ReadStatus::is_directory, "cannot read: it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) return stop(ReadStatus::cannot_open, "cannot open: " + system_reason());
  std::array<char, 1 << 16> chunk{};
  // Kept across blocks, so a line that spans several is counted whole.
  std::size_t line_length = 0;  // of the line read so far, without its LF
  int line = 1;
  while (in) {
    in.read(chunk.data(), chunk.size());
    // The last block is usually short and ends the loop, but its bytes still have to be handled.
    const auto got = static_cast<std::size_t>(in.gcount());
    for (std::size_t i = 0; i < got; ++i) {
      if (chunk[i] == '\n') {
        line_length = 0;
        ++line;
      } else if (++line_length > longest_line) {
        return stop(ReadStatus::line_too_long,
                    "line " + std::to_string(line) + " is longer than 1 MiB: not a geometry file");
      }
    }
    if (result.bytes.size() + got > largest_file)
      return stop(ReadStatus::file_too_large, "larger than 64 MiB: not a geometry file");
    result.bytes.append(chunk.data(), got);
  }
  if (in.bad()) return stop(ReadStatus::read_error, "cannot read: " + system_reason());
  if (result.bytes.starts_with(utf8_byte_order_mark)) {
    result.bytes.erase(0, utf8_byte_order_mark.size());
  }
  return result;
}

}  // namespace geometry_reader
