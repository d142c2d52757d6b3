/*
 * Tells by name which entries of an output folder belong to a run, and uses that to check the
 * folder and later to clear it. check_folder and open_folder both ask written_here, which unwraps
 * a temporary's name and matches the rest against the engine's files, the result files and the
 * owner's own names. check_folder refuses a folder with a foreign entry, while open_folder passes
 * such an entry over and deletes what it recognises, so the check has to come first. A new kind of
 * output file must be made known to written_whole or to the owner, or the next run will refuse the
 * folder.
 */
#include "simulation/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "common/file_output/file_output.h"
#include "simulation/prepare_model.h"
#include "simulation/result_files.h"
#include "solvers/fullwave/model_xml.h"

namespace simulation {

namespace {

namespace fs = std::filesystem;

// What the engine writes beside its model: its log (fullwave::run_engine), the excitation's
// signal as the engine writes it on every run, and its field dumps.
constexpr std::string_view engine_files[] = {"engine.log", "et", "ht"};
constexpr std::string_view dump_extension = ".h5";

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The underscore belongs to the match, so a name that only begins with the same letters as a
// prefix is not taken for a dump.
bool engine_dump(std::string_view name) {
  if (!ends_with(name, dump_extension)) return false;
  for (const std::string_view prefix :
       {fullwave::port_dump_prefix, fullwave::far_field_dump_prefix})
    if (starts_with(name, std::string(prefix) + "_")) return true;
  return false;
}

// file_output's temporary of `name`: "." + name + ".part-" + a process id.
std::string_view temporary_of(std::string_view name) {
  constexpr std::string_view part = ".part-";
  // The last ".part-" counts, so a name that contains the marker itself is kept whole. In
  // ".s11.csv.part-412" the marker is at 8 and the result is the 7 characters from 1, "s11.csv". A
  // marker before position 2 would leave no name between the dot and itself. An empty result means
  // that this is no temporary.
  const std::size_t at = name.rfind(part);
  if (name.size() < 2 || name[0] != '.' || at == std::string_view::npos || at < 2) return {};
  const std::string_view pid = name.substr(at + part.size());
  if (pid.empty() ||
      !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {};
  return name.substr(1, at - 1);
}

bool written_whole(std::string_view name) {
  return name == model_file_name ||
         std::find(std::begin(engine_files), std::end(engine_files), name) !=
             std::end(engine_files) ||
         engine_dump(name) || result_file_name(name);
}

std::string system_reason(int error) { return std::generic_category().message(error); }

FolderCheck cannot_create(const fs::path& folder, const std::string& reason) {
  return {FolderStatus::not_created, folder.string() + ": cannot create the folder: " + reason};
}

// A file made in the existing folder and removed again, under a name `written_here` knows should
// a stop leave it there.
FolderCheck check_writable(const fs::path& folder) {
  const fs::path probe = file_output::temporary_path(folder / summary_file_name);
  // Without O_EXCL, a probe left behind under the same name is opened again instead of failing the
  // check.
  const int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0)
    return {FolderStatus::unwritable,
            folder.string() + ": cannot write in the folder: " + system_reason(errno)};
  ::close(descriptor);
  file_output::discard(probe);
  return {};
}

// A folder that does not exist yet: its nearest existing parent must be a folder that takes a
// new one, tried with a hidden folder made and removed there.
FolderCheck check_creatable(const fs::path& folder) {
  // A path that ends in a slash has no file name, so "out/" is first reduced to "out". For
  // "runs/a/b" with only "runs" in place, the walk ends with `missing` at "runs/a" and `parent` at
  // "runs", and the probe is made in "runs".
  fs::path missing = folder.has_filename() ? folder : folder.parent_path();
  fs::path parent = missing.parent_path();
  std::error_code error;
  // symlink_status does not follow links, so a dangling link ends the walk as an existing entry
  // and is then refused for not being a folder.
  while (!parent.empty() && !fs::exists(fs::symlink_status(parent, error))) {
    missing = parent;
    parent = parent.parent_path();
  }
  // A relative path of which nothing exists yet runs out of parents; it would be made in the
  // current folder.
  if (parent.empty()) parent = ".";
  if (!fs::is_directory(parent, error)) return cannot_create(folder, system_reason(ENOTDIR));
  const fs::path probe = file_output::temporary_path(parent / missing.filename());
  if (::mkdir(probe.c_str(), 0700) != 0) return cannot_create(folder, system_reason(errno));
  ::rmdir(probe.c_str());
  return {};
}

FolderCheck foreign_entry(const fs::path& folder, const std::string& name,
                          std::string_view program) {
  return {FolderStatus::foreign,
          folder.string() + ": the folder holds " + name + ", which " + std::string(program) +
              " does not write: give --out a new folder, an empty one or one of an earlier run"};
}

}  // namespace

bool written_here(std::string_view name) {
  const std::string_view temporary = temporary_of(name);
  return written_whole(temporary.empty() ? name : temporary);
}

bool written_here(std::string_view name, const FolderOwner& owner) {
  const std::string_view temporary = temporary_of(name);
  const std::string_view whole = temporary.empty() ? name : temporary;
  // The owner's test is given the unwrapped name, so it need not know about temporaries. A null
  // pointer means that the owner has no files of its own.
  return written_whole(whole) || (owner.also_written != nullptr && owner.also_written(whole));
}

FolderCheck check_folder(const fs::path& folder, const FolderOwner& owner) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (!fs::exists(status)) return check_creatable(folder);
  if (!fs::is_directory(status)) return cannot_create(folder, system_reason(ENOTDIR));
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // A folder is foreign even under a name the program writes, because open_folder removes files
    // only.
    if (!written_here(name, owner) || entry->is_directory(error))
      return foreign_entry(folder, name, owner.program);
  }
  // A failed read also ends the loop, so the error is tested here; otherwise a half-read folder
  // would pass as one without foreign entries.
  if (error)
    return {FolderStatus::unwritable,
            folder.string() + ": cannot read the folder: " + error.message()};
  return check_writable(folder);
}

FolderCheck open_folder(const fs::path& folder, const FolderOwner& owner) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return cannot_create(folder, error.message());
  // The paths are gathered before the first removal, since a directory iterator need not give a
  // consistent view of a folder that changes under it. Sorting them makes the order of removal,
  // and so the file named on a failure, independent of the file system.
  std::vector<fs::path> earlier;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error))
    if (written_here(entry->path().filename().string(), owner) && !entry->is_directory(error))
      earlier.push_back(entry->path());
  if (error)
    return {FolderStatus::not_cleared,
            folder.string() + ": cannot read the folder: " + error.message()};
  std::sort(earlier.begin(), earlier.end());
  FolderCheck opened;
  for (const fs::path& file : earlier) {
    // remove returns false without an error when the file is already gone; that is no failure, and
    // the file is still counted. On a real failure the count so far goes back with the message.
    if (!fs::remove(file, error) && error)
      return {FolderStatus::not_cleared,
              file.string() + ": cannot remove the file of an earlier run: " + error.message(),
              opened.removed};
    ++opened.removed;
  }
  return opened;
}

std::string removed_note(const fs::path& folder, int removed) {
  return "removed " + std::to_string(removed) + (removed == 1 ? " file" : " files") +
         " of an earlier run from " + folder.string();
}

}  // namespace simulation
