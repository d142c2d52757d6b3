// Cost of the gain branch's two calls: fitting the gain tables, then one
// lookup that interpolates across the angles and writes its radius table.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "gainmodel/gainmodel.h"
#include "textio/console.h"

namespace {

void BM_FitAndInterpolatingLookup(benchmark::State& state) {
  // The radius table goes to /dev/null, as redirected records.
  const int devnull = open("/dev/null", O_WRONLY);
  if (devnull < 0) {
    state.SkipWithError("cannot open /dev/null");
    return;
  }
  textio::attach_console(STDIN_FILENO, devnull, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(OUTRAD(0.0f, 15.0f));
    benchmark::DoNotOptimize(OUTRAD(42.0f, 15.0f));
  }
  textio::flush_console();
  textio::attach_console(STDIN_FILENO, STDOUT_FILENO, false);
  close(devnull);
}
BENCHMARK(BM_FitAndInterpolatingLookup);

}  // namespace

BENCHMARK_MAIN();
