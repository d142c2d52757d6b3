// Cubic spline through a rising list of points: fit and evaluation.
#include <cstdint>

#include "gainmodel/gainmodel.h"
#include "gainmodel/precision.h"
#include "textio/termination.h"

namespace {

using gainmodel::extended;
using gainmodel::store;

// Work list of the forward sweep, w(1) to w(n - 1); a fit takes at most 501 points.
float work[500];

// A slope above this leaves its end natural.
constexpr float natural_end_slope = 0.99e30f;

}  // namespace

// Fits a cubic spline through n points: second derivatives into d2 (a slope
// above 0.99e30 makes that end natural).
void SPLINE(const float* xs, const float* ys, std::int32_t n, float slope_first, float slope_last,
            float* d2) {
  // Points 1 to n are xs[0] to xs[n - 1].
  if (slope_first > natural_end_slope) {
    d2[0] = 0.0f;
    work[0] = 0.0f;
  } else {
    const extended dx = extended{xs[1]} - xs[0];
    d2[0] = -0.5f;
    work[0] = store((3 / dx) * ((extended{ys[1]} - ys[0]) / dx - slope_first));
  }

  for (std::int32_t i = 1; i < n - 1; ++i) {
    const float s = store((extended{xs[i]} - xs[i - 1]) / (extended{xs[i + 1]} - xs[i - 1]));
    const float t = store(extended{s} * d2[i - 1] + 2);
    d2[i] = store((extended{s} - 1) / t);
    work[i] = store((6 *
                         ((extended{ys[i + 1]} - ys[i]) / (extended{xs[i + 1]} - xs[i]) -
                          (extended{ys[i]} - ys[i - 1]) / (extended{xs[i]} - xs[i - 1])) /
                         (extended{xs[i + 1]} - xs[i - 1]) -
                     extended{s} * work[i - 1]) /
                    t);
  }

  extended g = 0;
  extended v = 0;
  if (!(slope_last > natural_end_slope)) {
    const extended dx = extended{xs[n - 1]} - xs[n - 2];
    g = 0.5L;
    v = (3 / dx) * (slope_last - (extended{ys[n - 1]} - ys[n - 2]) / dx);
  }
  d2[n - 1] = store((v - g * work[n - 2]) / (g * d2[n - 2] + 1));

  for (std::int32_t k = n - 2; k >= 0; --k) {
    d2[k] = store(extended{d2[k]} * d2[k + 1] + work[k]);
  }
}

// Evaluates at x the spline that SPLINE fitted through the same points.
void SPLINT(const float* xs, const float* ys, const float* d2, std::int32_t n, float x, float& y) {
  // Bisection over points 1 to n, held here as indices 0 to n - 1.
  std::int32_t lo = 0;
  std::int32_t hi = n - 1;
  while (hi - lo > 1) {
    const std::int32_t mid = (hi + lo) / 2;
    if (xs[mid] > x) {
      hi = mid;
    } else {
      lo = mid;
    }
  }

  const float h = store(extended{xs[hi]} - xs[lo]);
  if (h == 0.0f) textio::pause_run("bad xa input in splint");
  const float a = store((extended{xs[hi]} - x) / h);
  const float b = store((extended{x} - xs[lo]) / h);
  y = store((extended{a} * ys[lo] + extended{b} * ys[hi]) +
            ((extended{a} * a * a - a) * d2[lo] + (extended{b} * b * b - b) * d2[hi]) * h * h / 6);
}
