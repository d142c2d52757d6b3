// Fuzzes a whole run: the bytes before the first NUL are typed at the
// console, the bytes after it are the parameter file "fuzz.par". Each run
// happens in a private directory, and its end is observed, not exited.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "dialogue/dialogue.h"
#include "fuzz/harness.h"
#include "gainmodel/gainmodel.h"
#include "textio/files.h"
#include "textio/termination.h"

namespace {

// Larger designs only cost time: the writer's loops are the same.
constexpr std::int32_t largest_design = 300;

// Every way a run may end: normal end, refused design, diagnostics.
constexpr std::array<int, 14> expected_statuses{0,  1,  24, 59, 64, 90, 88,
                                                91, 42, 43, 30, 47, 38, 39};

std::filesystem::path work_directory;

void empty_work_directory() {
  for (const auto& entry : std::filesystem::directory_iterator(work_directory)) {
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/corrhorn-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  work_directory = pattern;
  std::filesystem::current_path(work_directory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t split = bytes.find('\0');
  std::string_view console = bytes.substr(0, split);
  empty_work_directory();
  if (split != std::string_view::npos) {
    std::ofstream(work_directory / "fuzz.par", std::ios::binary) << bytes.substr(split + 1);
  }

  gainmodel::reset_gain_model();
  textio::keep_command_arguments(0, nullptr);
  fuzzing::ScriptedConsole scripted(console);
  int status = fuzzing::run_to_end([] {
    design::Design horn = dialogue::run_design_dialogue();
    if (std::abs(static_cast<std::int64_t>(horn.nslot)) > largest_design) return;
    dialogue::run_geometry_writer(horn);
    textio::end_run_normally();
  });
  if (status != -1 && std::find(expected_statuses.begin(), expected_statuses.end(), status) ==
                          expected_statuses.end()) {
    std::fprintf(stderr, "unexpected exit status %d\n", status);
    std::abort();
  }
  return 0;
}
