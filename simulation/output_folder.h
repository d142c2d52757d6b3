// The output folder a run owns: checked before any work, then made and cleared of what an earlier
// run left there just before the run writes. A folder that holds anything this program does not
// write is refused, and nothing in it is touched.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace simulation {

enum class FolderStatus {
  ok,
  not_created,  // `detail`: the folder and why it cannot be made
  foreign,      // `detail`: the folder and an entry in it this program does not write
  unwritable,   // `detail`: the folder and the system's reason
  not_cleared,  // `detail`: a file of an earlier run and why it could not be removed
};

struct FolderCheck {
  FolderStatus status = FolderStatus::ok;
  std::string detail;
  int removed = 0;  // by `open_folder`: the files of an earlier run removed
};

// A program that writes the result files beside files of its own: its name, for the messages,
// and whether a name is one of its own files.
struct FolderOwner {
  std::string_view program = "corrhorn-simulate";
  bool (*also_written)(std::string_view name) = nullptr;
};

// Whether the folder can be made (with its parents) and files written in it, and holds nothing
// but files this program writes. It leaves nothing behind: a folder that does not exist yet is
// not made.
FolderCheck check_folder(const std::filesystem::path& folder, const FolderOwner& owner = {});

// The checked folder made with its parents, and the files this program writes removed from it;
// nothing else.
FolderCheck open_folder(const std::filesystem::path& folder, const FolderOwner& owner = {});

// "removed N files of an earlier run from DIR"
std::string removed_note(const std::filesystem::path& folder, int removed);

// Whether a file of this name is one this program writes: the engine's model, log, excitation
// signal and field dumps, the result files and their plots, or the temporary of one of them.
bool written_here(std::string_view name);
// Those, or the owner's own files and their temporaries.
bool written_here(std::string_view name, const FolderOwner& owner);

}  // namespace simulation
