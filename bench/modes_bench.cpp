// Cost of the mode-matching analysis of a ten-section corrugated horn: the
// frequency-independent preparation (modes, coupling integrals) and one frequency.
#include <benchmark/benchmark.h>

#include "modes/modes.h"

namespace {

// 10 GHz design: 11 mm feed, 1 mm ridges, 3 mm slots, 4 mm sections, 51 mm aperture.
modes::Horn ten_sections() {
  modes::Sections s;
  s.feed_length = 0.02;
  s.ridge = 0.001;
  s.length = 0.004;
  for (int n = 0; n <= 10; ++n) s.radii.push_back(0.011 + 0.004 * n);
  for (int n = 0; n < 10; ++n) s.depths.push_back(0.015 - 0.0075 * n / 9.0);
  return modes::corrugated_horn(s);
}

void BM_Prepare(benchmark::State& state) {
  const modes::Horn horn = ten_sections();
  for (auto _ : state)
    benchmark::DoNotOptimize(modes::prepare(horn, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Prepare)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_OneFrequency(benchmark::State& state) {
  const modes::Prepared p = modes::prepare(ten_sections(), static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(modes::scatter(p.model, 10e9));
}
BENCHMARK(BM_OneFrequency)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
