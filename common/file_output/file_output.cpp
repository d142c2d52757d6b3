/*
 * Renders the text in memory, writes it to the temporary name, flushes and closes that, then hands
 * over to `commit` for the rename. Errors travel as errno values through these steps and become a
 * failed `FileWrite` at the end, worded with the target's path and not the temporary's.
 */
#include "common/file_output/file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <system_error>

namespace file_output {

namespace {

std::string system_reason(int error) { return std::generic_category().message(error); }

FileWrite failure(const std::filesystem::path& path, int error) {
  return {WriteStatus::failed, cannot_write(path, system_reason(error))};
}

// Every byte written, or the errno of the call that stopped short.
int write_all(int descriptor, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      // A signal arrived before a byte was taken, so the same range is tried again.
      if (errno == EINTR) continue;
      return errno;
    }
    // `write` may accept less than asked: if 4096 of 10000 bytes go out, the next turn starts at
    // offset 4096 with 5904 left.
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace

std::string cannot_write(const std::filesystem::path& path, const std::string& reason) {
  return path.string() + ": cannot write the file: " + reason;
}

// Hidden, and unique to this process, so that two runs writing into one folder never share one.
std::filesystem::path temporary_path(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  // "out/horn.txt" in process 4321 becomes "out/.horn.txt.part-4321". Staying in the target's
  // folder keeps the rename on one file system; a second call for the same path in this process
  // gives the same name.
  temporary.replace_filename("." + path.filename().string() + ".part-" +
                             std::to_string(::getpid()));
  return temporary;
}

void discard(const std::filesystem::path& temporary) {
  // The caller already has a failure to report, so a failed removal must not replace it.
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
}

FileWrite commit(const std::filesystem::path& temporary, const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (!error) return {};
  discard(temporary);
  return {WriteStatus::failed, cannot_write(path, error.message())};
}

FileWrite write_file(const std::filesystem::path& path,
                     const std::function<void(std::ostream&)>& writer) {
  std::ostringstream text;
  // Runs before a file is opened, so a writer that throws leaves nothing on disk.
  writer(text);
  const std::string bytes = std::move(text).str();

  const std::filesystem::path temporary = temporary_path(path);
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) return failure(path, errno);
  int error = write_all(descriptor, bytes);
  // The data must reach storage before the rename gives them the target's name. EINVAL means the
  // descriptor cannot be synced, which does not count as a failed write.
  if (error == 0 && ::fsync(descriptor) != 0 && errno != EINVAL) error = errno;
  // The descriptor is closed even after an error, but the earlier error is kept as the reason.
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error != 0) {
    discard(temporary);
    return failure(path, error);
  }
  return commit(temporary, path);
}

}  // namespace file_output
