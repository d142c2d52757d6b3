// The pattern figures on far fields known in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "solvers/pattern/figures.h"
#include "solvers/pattern/pattern.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180.0;

using Field = std::function<pattern::CutSample(double theta, double phi)>;

// The cut phi0 of a field as the solvers build it: the half-plane phi0 + 180 degrees from
// theta = 180 down to the axis at negative angles, then phi0 from the axis to theta_max.
pattern::PatternCut cut_of(const Field& field, double phi0_deg, double theta_max_deg,
                           double step_deg) {
  std::vector<pattern::CutSample> samples;
  const int n = static_cast<int>(std::lround(theta_max_deg / step_deg));
  for (int t = n; t >= 1; --t) {
    samples.push_back(field(t * step_deg, (phi0_deg + 180) * degree));
    samples.back().angle_deg = -t * step_deg;
  }
  for (int t = 0; t <= n; ++t) samples.push_back(field(t * step_deg, phi0_deg * degree));
  return pattern::ludwig3_cut(phi0_deg, samples);
}

// Ludwig's Huygens source polarised along x, the reference field of his third definition
// (Ludwig, "The definition of cross polarization", IEEE Trans. AP-21, 1973):
// E_theta = (1 + cos theta)/2 cos phi, E_phi = -(1 + cos theta)/2 sin phi.
pattern::CutSample huygens(double theta_deg, double phi) {
  const double f = (1 + std::cos(theta_deg * degree)) / 2;
  return {theta_deg, phi, f * std::cos(phi), -f * std::sin(phi)};
}

// A Hertzian dipole along x: E_theta = cos theta cos phi, E_phi = -sin phi.
pattern::CutSample dipole(double theta_deg, double phi) {
  return {theta_deg, phi, std::cos(theta_deg * degree) * std::cos(phi), -std::sin(phi)};
}

// The Huygens source is all co-polar in every plane, its co-polar power ((1 + cos theta)/2)^2.
TEST(Ludwig3Cut, HuygensSourceHasNoCrossPolarInAnyPlane) {
  for (double phi0 : {0.0, 30.0, 45.0, 90.0}) {
    const pattern::PatternCut cut = cut_of(huygens, phi0, 180, 1);
    ASSERT_EQ(cut.angle_deg.size(), 361u);
    EXPECT_DOUBLE_EQ(cut.phi_deg, phi0);
    EXPECT_DOUBLE_EQ(cut.angle_deg.front(), -180);
    EXPECT_DOUBLE_EQ(cut.angle_deg.back(), 180);
    for (std::size_t i = 0; i < cut.co_db.size(); ++i) {
      if (std::abs(cut.angle_deg[i]) > 170) continue;  // the null at 180 degrees
      const double f = (1 + std::cos(cut.angle_deg[i] * degree)) / 2;
      EXPECT_NEAR(cut.co_db[i], 20 * std::log10(f), 1e-9) << phi0 << ' ' << cut.angle_deg[i];
    }
    EXPECT_LT(pattern::peak_cross_polar_db(cut), -250) << phi0;
  }
}

// In the 45-degree plane the x dipole's co and cross fields are (cos theta + 1)/2 and
// (cos theta - 1)/2: the cross polar peaks at the edge of the front half, at theta = 90,
// 1/4 of the axis power (-6.02 dB), and is absent from the principal planes.
TEST(Ludwig3Cut, HertzianDipoleCrossPolarClosedForm) {
  const pattern::PatternCut diagonal = cut_of(dipole, 45, 90, 0.5);
  for (std::size_t i = 0; i < diagonal.cross_db.size(); ++i) {
    const double c = std::cos(diagonal.angle_deg[i] * degree);
    if (c == 1) continue;  // on the axis no cross polar at all
    EXPECT_NEAR(diagonal.cross_db[i], 20 * std::log10((1 - c) / 2), 1e-9);
  }
  EXPECT_NEAR(pattern::peak_cross_polar_db(diagonal), 10 * std::log10(0.25), 1e-9);
  EXPECT_LT(pattern::peak_cross_polar_db(cut_of(dipole, 0, 90, 0.5)), -250);
  EXPECT_LT(pattern::peak_cross_polar_db(cut_of(dipole, 90, 90, 0.5)), -250);
}

struct WidthCase {
  const char* name;
  Field field;
  double phi0_deg;
  double level_db;
  double width_deg;  // NaN: the pattern never falls that far
  double tolerance_deg;
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.name; }

class Beamwidth : public testing::TestWithParam<WidthCase> {};

// The Huygens source falls to level L where (1 + cos theta)/2 = 10^(-L/20); the dipole's
// E plane is cos theta, its H plane constant. Linear interpolation in dB between samples
// 0.25 degrees apart.
TEST_P(Beamwidth, AgainstClosedForm) {
  const WidthCase& c = GetParam();
  const double width = pattern::beamwidth(cut_of(c.field, c.phi0_deg, 180, 0.25), c.level_db);
  if (std::isnan(c.width_deg))
    EXPECT_TRUE(std::isnan(width)) << width;
  else
    EXPECT_NEAR(width, c.width_deg, c.tolerance_deg);
}

double huygens_width(double level_db) {
  return 2 * std::acos(2 * std::pow(10, -level_db / 20) - 1) / degree;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Beamwidth,
    testing::Values(WidthCase{"huygens_3db", huygens, 0, 3, huygens_width(3), 1e-3},
                    WidthCase{"huygens_10db_diagonal", huygens, 45, 10, huygens_width(10), 1e-3},
                    WidthCase{"dipole_e_3db", dipole, 0, 3,
                              2 * std::acos(std::pow(10, -0.15)) / degree, 1e-3},
                    WidthCase{"dipole_h_never", dipole, 90, 3, NAN, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Figures, EmptyCutGivesNaN) {
  const pattern::PatternCut empty = pattern::ludwig3_cut(0, {});
  EXPECT_TRUE(empty.co_db.empty());
  EXPECT_TRUE(std::isnan(pattern::beamwidth(empty, 3)));
  EXPECT_TRUE(std::isnan(pattern::peak_cross_polar_db(empty)));
}

// A uniformly lit circular aperture has directivity (ka)^2 (Balanis, "Antenna Theory",
// ch. 12): 39.48 at a = lambda, where the efficiency is 1.
TEST(Figures, ApertureEfficiencyOfAUniformAperture) {
  const double wavelength_m = 299792458.0 / 10e9;
  EXPECT_NEAR(pattern::aperture_efficiency(std::pow(2 * pi, 2), wavelength_m, 10e9), 1.0, 1e-12);
  EXPECT_NEAR(pattern::aperture_efficiency(std::pow(2 * pi, 2), 2 * wavelength_m, 10e9), 0.25,
              1e-12);
}

// The Huygens source's figures from its three cuts, sampled as above: directivity 3, the same
// beamwidths in both principal planes, no cross polar, and each cut kept in its place.
TEST(Figures, ReadFromTheThreeCuts) {
  const double wavelength_m = 299792458.0 / 10e9;
  const pattern::PatternFigures p =
      pattern::read_figures(10e9, cut_of(huygens, 0, 180, 0.25), cut_of(huygens, 90, 180, 0.25),
                            cut_of(huygens, 45, 180, 0.25), 3.0, wavelength_m);
  EXPECT_EQ(p.frequency_hz, 10e9);
  EXPECT_NEAR(p.directivity_dbi, 4.7712, 1e-4);
  EXPECT_NEAR(p.aperture_efficiency, 3.0 / std::pow(2 * pi, 2), 1e-12);
  for (double width : {p.beamwidth_3db_e_deg, p.beamwidth_3db_h_deg})
    EXPECT_NEAR(width, huygens_width(3), 1e-3);
  for (double width : {p.beamwidth_10db_e_deg, p.beamwidth_10db_h_deg})
    EXPECT_NEAR(width, huygens_width(10), 1e-3);
  EXPECT_LT(p.cross_polar_peak_db, -250);
  EXPECT_EQ(p.e_plane.phi_deg, 0);
  EXPECT_EQ(p.h_plane.phi_deg, 90);
  EXPECT_EQ(p.diagonal.phi_deg, 45);
  EXPECT_EQ(p.diagonal.angle_deg.size(), 1441u);
}

}  // namespace
