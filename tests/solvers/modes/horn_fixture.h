// Horns for the whole-horn tests.
//
// A ten-section corrugated horn for 10 GHz (wavelength 30 mm): an 11 mm feed guide,
// 1 mm ridges, 3 mm slots, 4 mm sections (a 45-degree flare), slot depths falling
// from half to a quarter of a wavelength, aperture radius 51 mm.
#pragma once

#include "solvers/modes/modes.h"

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

// The 45-degree horn with a one-wavelength aperture radius at 10 GHz (three sections, 11 mm
// feed), as `python3 tests/solvers/body_to_modes/regions.py tests/horn/body/data/flare45_mm.geo`
// prints its regions.
inline modes::Horn flare45() {
  modes::Horn h;
  h.bores = {{0.011, 0.02}, {0.0173264, 0.0063264}, {0.0236528, 0.0063264}, {0.0299792, 0.0063264}};
  h.slots = {modes::Slot{0.012, 0.0173264, 0.00836286981891},
             modes::Slot{0.0183264, 0.0236528, 0.00809470129997},
             modes::Slot{0.0246528, 0.0299792, 0.00794912145059}};
  return h;
}

// The model with the modes past the counts that reach across its bores left out: its faces
// joined by their counts' waves alone.
inline modes::Model without_reaching(modes::Model model) {
  for (modes::Face& face : model.faces) {
    face.basis.large_reaching.clear();
    face.basis.small_reaching.clear();
  }
  return model;
}

}  // namespace modes_test
