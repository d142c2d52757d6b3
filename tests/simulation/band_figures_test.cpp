// The band's figures from known far fields: a cos^q source placed behind the aperture (its phase
// centre there, its spillover 1 - cos^(2q+1) of the half-angle, Kildal 1985), and the realized
// gain's mismatch loss, 10 log10(1 - |S11|^2).
#include "simulation/band_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/physics/constants.h"

namespace {

using simulation::BandFigure;
using simulation::SimulatedPattern;

constexpr double degree = std::numbers::pi / 180;

// A cos^q pattern radiated from `behind_m` behind the aperture's centre, the phase reference.
SimulatedPattern source_behind(double frequency_hz, int q, double behind_m, double s11_db) {
  const double k = 2 * std::numbers::pi * frequency_hz / physics::speed_of_light;
  SimulatedPattern p;
  p.figures.frequency_hz = frequency_hz;
  p.figures.directivity_dbi = 10 * std::log10(2.0 * (2 * q + 1));  // cos^q over the front half
  p.s11_db = s11_db;
  p.far_field.frequency_hz = frequency_hz;
  for (int n = 0; n <= 3600; ++n) {
    const double theta = n * 0.05 * degree;
    const double magnitude = theta <= std::numbers::pi / 2 ? std::pow(std::cos(theta), q) : 0.0;
    const std::complex<double> field = std::polar(magnitude, -k * behind_m * std::cos(theta));
    p.far_field.theta_rad.push_back(theta);
    p.far_field.a.push_back(field);
    p.far_field.b.push_back(field);
  }
  return p;
}

TEST(BandFigures, PhaseCentreEfficienciesAndRealizedGainOfAKnownSource) {
  const double theta0 = 60 * degree;
  const std::vector<SimulatedPattern> patterns = {source_behind(11e9, 4, 0.045, -20),
                                                  source_behind(9e9, 2, 0.030, -10)};
  const std::vector<BandFigure> band = simulation::band_figures(patterns, {}, theta0);
  ASSERT_EQ(band.size(), 2u);
  EXPECT_EQ(band[0].frequency_hz, 9e9);  // rising in frequency
  const int q[] = {2, 4};
  const double behind[] = {0.030, 0.045};
  const double s11[] = {-10, -20};
  for (int n = 0; n < 2; ++n) {
    const BandFigure& f = band[n];
    EXPECT_NEAR(f.phase_centre.e_plane_m, behind[n], 1e-9);
    EXPECT_NEAR(f.phase_centre.mean_m, behind[n], 1e-9);
    EXPECT_DOUBLE_EQ(f.gain_dbi, f.directivity_dbi);
    EXPECT_NEAR(f.realized_gain_dbi - f.gain_dbi, 10 * std::log10(1 - std::pow(10, s11[n] / 10)),
                1e-12);
    ASSERT_TRUE(f.efficiencies.has_value());
    // Fed from its phase centre: no phase loss; A = B: no cross-polar field.
    EXPECT_NEAR(f.efficiencies->phase, 1, 1e-9);
    EXPECT_NEAR(f.efficiencies->polarisation, 1, 1e-12);
    EXPECT_NEAR(f.efficiencies->spillover, 1 - std::pow(std::cos(theta0), 2 * q[n] + 1), 1e-5);
  }
}

// Without its own S11 a pattern takes the band's, between the samples around it; no half-angle,
// no efficiencies.
TEST(BandFigures, S11FromTheBandWhereThePatternHasNone) {
  const std::vector<SimulatedPattern> patterns = {source_behind(10e9, 2, 0.01, NAN)};
  const std::vector<BandFigure> band =
      simulation::band_figures(patterns, {{9e9, -20}, {11e9, -10}}, std::nullopt);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_NEAR(band[0].s11_db, -15, 1e-12);
  EXPECT_FALSE(band[0].efficiencies.has_value());
}

}  // namespace
