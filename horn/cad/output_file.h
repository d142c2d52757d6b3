#pragma once

#include <filesystem>

#include "horn/cad/cad.h"

namespace cad {

// A CAD file written by the modeller under file_output's temporary name beside `path` and renamed
// over it once whole; dropped uncommitted, the temporary file is removed, so a failed write leaves
// neither a partial file nor an empty one, and an earlier file stays as it was.
class PendingFile {
 public:
  // Creates the temporary file, so that a folder that cannot be written is reported with the
  // system's reason (in `opened()`) before the modeller works.
  explicit PendingFile(const std::filesystem::path& path);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  const Outcome& opened() const { return opened_; }
  const std::filesystem::path& temporary() const { return temporary_; }

  // The temporary file renamed to the path.
  Outcome commit();

  // "<path>: cannot write the file: <reason>", the temporary file removed.
  Outcome failed(Status status, const std::string& reason);

 private:
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  Outcome opened_;
  bool pending_ = true;
};

}  // namespace cad
