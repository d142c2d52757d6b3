// Work shared by threads, inside the library only.
#pragma once

#include <functional>

namespace modes::detail {

// Calls task(0) .. task(count - 1), each once, on up to `threads` threads taking the next index as
// they finish: the frequencies differ in cost near cutoff and at the larger counts, the faces by
// their sizes.
void for_each_index(int count, int threads, const std::function<void(int)>& task);

}  // namespace modes::detail
