#pragma once

#include <cstddef>
#include <vector>

namespace plots {

// Points [begin, end) of a curve.
struct Run {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The stretches of two or more consecutive points whose x and y are both finite: the pieces of
// a curve that are drawn as lines. A lone finite point between gaps makes no line.
std::vector<Run> finite_runs(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace plots
