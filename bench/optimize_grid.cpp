// A dense grid over corrhorn-optimize's bounds, each design solved as the search solves it:
// the reference bench/optimize_bench.py holds the search against.
//
//   optimize_grid --points K --csv FILE <corrhorn-optimize's requirement and bound options>
//
// K evenly spaced values (both ends included) of each variable the bounds leave free; every
// whole number of a corrugation range. Writes the designs as candidates.csv is written.
#include <atomic>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "optimize/candidate.h"
#include "optimize/command_line.h"
#include "optimize/result_files.h"

namespace {

// Point k is min + (max - min) * k / (points - 1), so 1 to 2 with 5 points gives 1, 1.25, 1.5,
// 1.75 and 2. A variable the bounds fix (min equal to max) gives one value instead of K copies,
// which keeps it from multiplying the grid.
std::vector<double> spaced(optimize::Interval range, int points) {
  if (range.min == range.max || points < 2) return {range.min};
  std::vector<double> values;
  for (int k = 0; k < points; ++k)
    values.push_back(range.min + (range.max - range.min) * k / (points - 1));
  return values;
}

// Steps by one from the lower bound, so the values are whole only if that bound is. 8 to 10 gives
// 8, 9, 10; a range with min above max gives none, and the grid is then empty.
std::vector<double> whole(optimize::Interval range) {
  std::vector<double> values;
  for (double n = range.min; n <= range.max; ++n) values.push_back(n);
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  int points = 0;
  std::string csv;
  // Options not taken here go on to the search's own parser, behind the program name so that it
  // sees an ordinary argument list.
  std::vector<const char*> rest{argv[0]};
  for (int n = 1; n < argc; ++n) {
    const std::string argument = argv[n];
    if (argument == "--points" && n + 1 < argc) {
      const std::string text = argv[++n];
      // Text that does not start with a number leaves `points` at 0, which the check below
      // refuses.
      std::from_chars(text.data(), text.data() + text.size(), points);
    } else if (argument == "--csv" && n + 1 < argc) {
      csv = argv[++n];
    } else {
      rest.push_back(argv[n]);
    }
  }
  const optimize::CommandLine command =
      optimize::parse_command_line(static_cast<int>(rest.size()), rest.data());
  // The count multiplies once for each free variable: five free ones at 5 points make 3125 designs
  // for each corrugation number, at 50 points 312.5 million.
  if (command.status != optimize::CommandLineStatus::ok || points < 2 || points > 50 ||
      csv.empty()) {
    std::cerr << "optimize_grid: " << command.text
              << "\nusage: optimize_grid --points K --csv FILE <corrhorn-optimize options>\n";
    return 2;
  }
  const optimize::Options& options = command.options;
  const optimize::Bounds& b = options.bounds;
  // A ridge given outright becomes an interval of zero width, so `spaced` yields just that value.
  const optimize::Interval ridge =
      b.ridge ? optimize::Interval{*b.ridge, *b.ridge} : b.ridge_fraction;

  // The grid's answers, each design once.
  std::vector<optimize::Answers> grid;
  std::set<std::string> seen;
  for (double radius : spaced(b.waveguide_radius, points))
    for (double ghz : spaced(b.frequency_ghz, points))
      for (double t : spaced(ridge, points))
        for (double flare : spaced(b.flare_deg, points))
          for (double aperture : spaced(b.aperture_wl, points))
            for (double corrugations : whole(b.corrugations)) {
              const optimize::Answers answers = optimize::answers_at(
                  {radius, ghz, t, flare, aperture, corrugations}, b, options.requirements);
              // Two grid points can come out as the same parameter text; the first is kept and
              // later ones are not solved again.
              if (seen.insert(optimize::parameter_text(answers, "")).second)
                grid.push_back(answers);
            }

  const optimize::GeometryWriter writer;
  // Sized before the threads start and not resized after: each writes only its own elements, so no
  // lock is needed and the output keeps the grid's order.
  std::vector<optimize::Candidate> solved(grid.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each index to one thread, which takes another as soon as it is
    // done, so slow designs do not hold up the rest.
    for (std::size_t k = next++; k < grid.size(); k = next++)
      solved[k] = optimize::evaluate(grid[k], options.requirements, writer);
  };
  // hardware_concurrency may return 0 where the number is unknown; one thread is used then.
  const int threads =
      options.threads.value_or(std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
  std::vector<std::thread> pool;
  // Starts at 1 because the main thread works too: 4 threads are 3 started here and this one.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();

  std::ofstream out(csv);
  optimize::write_candidates(out, solved, options.requirements);
  std::cout << grid.size() << " designs\n";
  // A file that could not be opened or written leaves the stream failed, and the exit code says
  // so.
  return out ? 0 : 2;
}
