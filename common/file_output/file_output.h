// Files written whole or not at all: the bytes go to a temporary name beside the target and are
// renamed over it once complete, so a failed write leaves no partial file and keeps an earlier
// one as it was. Failures carry the system's reason.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace file_output {

enum class WriteStatus {
  ok,
  failed,  // `detail`: "<path>: cannot write the file: <the system's reason>"
};

struct FileWrite {
  WriteStatus status = WriteStatus::ok;
  std::string detail;

  bool ok() const { return status == WriteStatus::ok; }
};

// The text a writer puts on the stream, as the file at `path`.
FileWrite write_file(const std::filesystem::path& path,
                     const std::function<void(std::ostream&)>& writer);

// For writers that take a path of their own (a CAD exporter): write to `temporary_path(path)`,
// then `commit` it, or `discard` it on failure.
std::filesystem::path temporary_path(const std::filesystem::path& path);
FileWrite commit(const std::filesystem::path& temporary, const std::filesystem::path& path);
void discard(const std::filesystem::path& temporary);

// "<path>: cannot write the file: <reason>", for a failure found elsewhere.
std::string cannot_write(const std::filesystem::path& path, const std::string& reason);

}  // namespace file_output
