// Cost of writing a geometry file, against the number of sections.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "design/design.h"
#include "geometry/geometry_writer.h"

namespace {

// A design of `nslot` sections, with the exterior, written to `path`.
design::Design bench_design(std::int32_t nslot, const std::string& path) {
  design::Design d;
  d.unit_name = {' ', 'm', 'm'};
  d.design_wl = 29.979248f;
  // One and a half times design_wl: 1.5 * 29.979248 = 44.968872.
  d.rad_out = 44.968872f;
  d.flare_deg = 10;
  d.ridge = 1;
  d.in_waveg = 11;
  d.waveg_len = 20;
  d.nslot = nslot;
  d.add_exterior = 1;
  // The name is a fixed-length text padded with blanks. The copy below has no bound of its own, so
  // path must fit, which the caller tests first.
  d.geometry_file_name.fill(' ');
  std::copy(path.begin(), path.end(), d.geometry_file_name.begin());
  return d;
}

void BM_WriteGeometryFile(benchmark::State& state) {
  // The process id in the name keeps benchmarks running at the same time from writing to one file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("corrhorn_bench_" + std::to_string(getpid()) + ".geo"))
                               .string();
  if (path.size() > design::Design{}.geometry_file_name.size()) {
    state.SkipWithError("temporary path longer than a file name text");
    return;
  }
  const design::Design horn = bench_design(static_cast<std::int32_t>(state.range(0)), path);

  // Opening is timed together with writing, and each pass writes the same design to the same path.
  for (auto _ : state) {
    geometry::open_geometry_file(horn);
    geometry::write_geometry_file(horn);
  }

  // Read once after the loop and multiplied by the iterations: 1000 passes over a 50000-byte file
  // count as 50 MB.
  const auto file_size = static_cast<std::int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(state.iterations() * file_size);
  state.SetComplexityN(state.range(0));
  std::filesystem::remove(path);
}

// Runs with 10, 100, 1000 and 10000 sections and fits the times to a linear cost.
BENCHMARK(BM_WriteGeometryFile)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
