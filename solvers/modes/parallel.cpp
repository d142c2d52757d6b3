/*
 * Deals indices from one atomic counter to helper threads and the caller alike.
 */
#include "solvers/modes/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace modes::detail {

void for_each_index(int count, int threads, const std::function<void(int)>& task) {
  std::atomic<int> next{0};
  const auto work = [&] {
    for (int i = next++; i < count; i = next++) task(i);
  };
  // Declared last, so its destructor joins the threads before next and work go.
  std::vector<std::jthread> helpers;
  for (int t = 1; t < std::min(threads, count); ++t) helpers.emplace_back(work);
  work();
}

}  // namespace modes::detail
