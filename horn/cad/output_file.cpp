/*
 * Creates a temporary file, then renames it over the target or removes it. pending_ tells the
 * destructor whether removal is still its task.
 */
#include "horn/cad/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/file_output/file_output.h"

namespace cad {

PendingFile::PendingFile(const std::filesystem::path& path)
    : path_(path), temporary_(file_output::temporary_path(path)) {
  const int descriptor = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0 || ::close(descriptor) != 0) {
    // The message is built before failed() runs, so discarding the file cannot change errno first.
    opened_ = failed(Status::unwritable_path, std::generic_category().message(errno));
  }
}

PendingFile::~PendingFile() {
  if (pending_) file_output::discard(temporary_);
}

Outcome PendingFile::commit() {
  // Cleared before the rename, so the destructor leaves the temporary name alone whatever the
  // result.
  pending_ = false;
  const file_output::FileWrite written = file_output::commit(temporary_, path_);
  if (written.ok()) return {};
  return {Status::unwritable_path, written.detail};
}

Outcome PendingFile::failed(Status status, const std::string& reason) {
  pending_ = false;
  file_output::discard(temporary_);
  return {status, file_output::cannot_write(path_, reason)};
}

}  // namespace cad
