// A ten-section corrugated horn for 10 GHz (wavelength 30 mm): an 11 mm feed guide,
// 1 mm ridges, 3 mm slots, 4 mm sections (a 45-degree flare), slot depths falling
// from half to a quarter of a wavelength, aperture radius 51 mm.
#pragma once

#include "modes/modes.h"

namespace modes_test {

inline modes::Sections ten_sections() {
  modes::Sections s;
  s.feed_length = 0.02;
  s.ridge = 0.001;
  s.length = 0.004;
  for (int n = 0; n <= 10; ++n) s.radii.push_back(0.011 + 0.004 * n);
  for (int n = 0; n < 10; ++n) s.depths.push_back(0.015 - 0.0075 * n / 9.0);
  return s;
}

}  // namespace modes_test
