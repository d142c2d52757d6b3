// Cost of writing a geometry file, against the number of sections.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "dialogue/design_values.h"
#include "dialogue/dialogue.h"
#include "geometry/geometry_writer.h"
#include "textio/channel_numbers.h"
#include "textio/console.h"

namespace {

// A design of `nslot` sections, with the exterior, written to `path`.
void set_design(std::int32_t nslot, const std::string& path) {
  design::reset_design_values();
  dialogue::set_start_up_constants();
  design::unit_name = {' ', 'm', 'm'};
  design::design_wl = 29.979248f;
  design::rad_out = 44.968872f;
  design::flare_deg = 10;
  design::ridge = 1;
  design::in_waveg = 11;
  design::waveg_len = 20;
  design::nslot = nslot;
  design::geometry_file_name.fill(' ');
  std::copy(path.begin(), path.end(), design::geometry_file_name.begin());
}

void BM_WriteGeometryFile(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("corrhorn_bench_" + std::to_string(getpid()) + ".geo")).string();
  if (path.size() > design::geometry_file_name.size()) {
    state.SkipWithError("temporary path longer than a file name text");
    return;
  }
  set_design(static_cast<std::int32_t>(state.range(0)), path);
  INPUTL = textio::console_input_unit;

  constexpr std::string_view answer = "yes\n";
  const int answer_fd = memfd_create("corrhorn-answer", 0);
  const int null_fd = open("/dev/null", O_WRONLY);
  if (answer_fd < 0 || null_fd < 0 ||
      write(answer_fd, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) {
    state.SkipWithError("cannot script the console");
    return;
  }

  for (auto _ : state) {
    lseek(answer_fd, 0, SEEK_SET);
    textio::attach_console(answer_fd, null_fd, false);
    write_geometry_file();
  }

  textio::attach_console(STDIN_FILENO, STDOUT_FILENO, false);
  const auto file_size = static_cast<std::int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(state.iterations() * file_size);
  state.SetComplexityN(state.range(0));
  close(answer_fd);
  close(null_fd);
  std::filesystem::remove(path);
}

BENCHMARK(BM_WriteGeometryFile)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
