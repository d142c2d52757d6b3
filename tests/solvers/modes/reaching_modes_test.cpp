// The modes past the counts that reach across a short bore to the next face or to the aperture.
#include <cmath>
#include <complex>

#include <gtest/gtest.h>

#include "solvers/modes/modes.h"
#include "solvers/modes/radiation.h"
#include "tests/solvers/modes/horn_fixture.h"

namespace {

// The ten-section horn with its bores a millimetre long: at 10 modes in the widest bore the modes
// past the counts fall by about e^-0.3 from one face to the next.
modes::Horn short_sections() {
  modes::Sections s = modes_test::ten_sections();
  s.length = 0.001;
  return modes::corrugated_horn(s);
}

constexpr auto flanged = modes::ApertureReflection::flanged;

// The lossless horn delivers what its feed accepts, also where the modes past the counts carry
// power from face to face and across the last bore to the aperture.
TEST(ReachingModes, KeepThePowerTheFeedAccepts) {
  const modes::Model model = modes::model_horn(short_sections(), 20).model;
  for (const double frequency : {8e9, 12e9}) {
    const modes::Response r = modes::respond(model, frequency, flanged);
    EXPECT_NEAR(1.0 - std::norm(r.s11), modes::aperture_power(r.radiating), 1e-9) << frequency;
  }
}

// Summed once as Chebyshev series for the band (to 1e-9), towards the aperture's basis too, or
// one by one at each frequency, the same horn within 1e-10; above the k_max the series serve the
// model falls back to the sum.
TEST(ReachingModes, SummedOnceEqualTheirSumAtEachFrequency) {
  const double k_top = modes::wavenumber(11e9);
  const modes::Model one_by_one = modes::model_horn(short_sections(), 20, 1, k_top).model;
  const modes::RimBasis rim =
      modes::rim_basis(one_by_one.bore_modes.back(), one_by_one.radii.back(), k_top);
  modes::Model summed = one_by_one;
  modes::add_reaching_moments(summed, 1, &rim);
  ASSERT_FALSE(summed.reaching.back().empty());
  for (const double frequency : {6.5e9, 9e9, 11e9, 12e9}) {
    const modes::Response a = modes::respond(summed, frequency, flanged, &rim);
    const modes::Response b = modes::respond(one_by_one, frequency, flanged, &rim);
    EXPECT_LT(std::abs(a.s11 - b.s11), 1e-10) << frequency;
    EXPECT_LT((a.radiating.returning - b.radiating.returning).cwiseAbs().maxCoeff(), 1e-10)
        << frequency;
  }
}

// The limit: the faces joined by their counts' waves alone are exact once the modes past the
// counts die out before the next face, as at 160 modes (e^-5 over a bore, e^-10 there and back;
// 320 modes move S11 by 3e-5). At 10 and 15 modes the coupled horn lies within 1.5e-3 of that
// limit; left uncoupled, the same modes lie 7 to 30 times further.
TEST(ReachingModes, BringFewModesNearTheLimit) {
  const modes::Horn horn = short_sections();
  const modes::Model limit = modes_test::without_reaching(modes::model_horn(horn, 160).model);
  for (const int count : {10, 15}) {
    const modes::Model coupled = modes::model_horn(horn, count).model;
    const modes::Model uncoupled = modes_test::without_reaching(coupled);
    for (const double frequency : {8e9, 11e9}) {
      const std::complex<double> s11 = modes::respond(limit, frequency, flanged).s11;
      const double near = std::abs(modes::respond(coupled, frequency, flanged).s11 - s11);
      const double far = std::abs(modes::respond(uncoupled, frequency, flanged).s11 - s11);
      EXPECT_LT(near, 1.5e-3) << count << " modes, " << frequency;
      EXPECT_GT(far, 5.0 * near) << count << " modes, " << frequency;
    }
  }
}

}  // namespace
