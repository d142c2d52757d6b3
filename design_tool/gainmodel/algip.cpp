// Lagrange interpolating polynomial through a list of points.
#include <cstdint>

#include "gainmodel/gainmodel.h"
#include "gainmodel/precision.h"

using gainmodel::extended;
using gainmodel::store;

// Value at x of the Lagrange polynomial through the n points.
float ALGIP(float x, const float* xs, const float* ys, std::int32_t n) {
  float sum = 0.0f;
  for (std::int32_t i = 0; i < n; ++i) {
    float p = 1.0f;
    for (std::int32_t j = 0; j < n; ++j) {
      if (j == i) continue;
      p = store(((extended{x} - xs[j]) * p) / (extended{xs[i]} - xs[j]));
    }
    sum = store(extended{p} * ys[i] + sum);
  }
  return sum;
}
