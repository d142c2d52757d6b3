// Radiation from a circular aperture: the closed-form modal far field against the
// published TE11 pattern and against a direct numerical integration of the same aperture
// field, the aperture efficiencies of the uniform-phase TE11 and HE11 apertures, the
// balanced hybrid's missing cross polar, and the power the horn's feed accepts arriving
// at the aperture.
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/math/quadrature/gauss.hpp>

#include "solvers/modes/modes.h"
#include "solvers/modes/radiation.h"
#include "tests/solvers/modes/horn_fixture.h"
#include "tests/solvers/modes/std_fields.h"

namespace {

using complex = std::complex<double>;
constexpr double pi = std::numbers::pi;
constexpr double radius = 0.05;
constexpr double te11_root = 1.8411837813406593;  // first zero of J1'
constexpr double j0_root = 2.4048255576957728;    // first zero of J0

// The modes of the aperture's circular guide with kc a up to `x_max`, no waves yet.
modes::ApertureWaves aperture(double ka, double x_max) {
  modes::ApertureWaves w;
  w.radius = radius;
  w.k = ka / radius;
  w.modes = modes::guide_modes(modes::Guide{0.0, radius}, x_max / radius);
  w.leaving = Eigen::VectorXcd::Zero(static_cast<Eigen::Index>(w.modes.size()));
  w.returning = w.leaving;
  return w;
}

// TE11 alone, leaving with unit power.
modes::ApertureWaves te11(double ka) {
  modes::ApertureWaves w = aperture(ka, te11_root);
  w.leaving[0] = std::sqrt(2.0);
  return w;
}

Eigen::VectorXcd impedances(const modes::ApertureWaves& w) {
  return modes::wave_impedances(w.modes, modes::axial_wavenumbers(w.modes, w.k), w.k);
}

// The balanced hybrid HE11 of a corrugated guide at its aperture, E = J0(2.405 r / a)
// along one direction (Clarricoats & Olver, "Corrugated Horns for Microwave Antennas"),
// expanded on the modes with kc a <= 30 by quadrature of its overlap with each,
// every mode leaving the aperture.
modes::ApertureWaves balanced_hybrid(double ka) {
  modes::ApertureWaves w = aperture(ka, 30.0);
  const Eigen::VectorXcd z = impedances(w);
  using rule = boost::math::quadrature::gauss<double, 20>;
  for (std::size_t m = 0; m < w.modes.size(); ++m) {
    const auto overlap = [&](double r) {
      const modes::RadialField f = modes_test::std_field(w.modes[m], r);
      return pi * (f.e_r + f.e_phi) * std::cyl_bessel_j(0.0, j0_root * r / radius) * r;
    };
    double sum = 0.0;
    for (int p = 0; p < 16; ++p)
      sum += rule::integrate(overlap, p * radius / 16, (p + 1) * radius / 16);
    const auto i = static_cast<Eigen::Index>(m);
    w.leaving[i] = sum / std::sqrt(z[i]);  // the E amplitude is sqrt(Z) b
  }
  return w;
}

// ---------------------------------------------------------------- TE11, closed form

class Te11Pattern : public ::testing::TestWithParam<double> {};

// The open-ended guide's TE11 pattern in the Huygens form of Chu ("Calculation of the
// radiation properties of hollow pipes and horns", J. Appl. Phys. 11, 1940) as Silver,
// "Microwave Antenna Theory and Design", gives it, beta the axial wavenumber:
//   E plane: (1 + beta/k cos(theta)) J1(u) / u,
//   H plane: (beta/k + cos(theta)) J1'(u) / (1 - (u / 1.8412)^2),   u = ka sin(theta),
// each normalised on the axis, against the modal sum's cuts, sample by sample.
TEST_P(Te11Pattern, EqualsChuFormulas) {
  const double ka = GetParam();
  const modes::ApertureWaves w = te11(ka);
  const modes::FarField field = modes::far_field(w, modes::theta_grid(1.0));
  const double beta = std::sqrt(1.0 - std::pow(te11_root / ka, 2));
  const complex axis = field.samples.front().e_plane;
  for (std::size_t i = 0; i < field.theta.size(); ++i) {
    const double t = field.theta[i], u = ka * std::sin(t);
    const double j1_over_u = u < 1e-12 ? 0.5 : std::cyl_bessel_j(1.0, u) / u;
    const double j1_slope = 0.5 * (std::cyl_bessel_j(0.0, u) - std::cyl_bessel_j(2.0, u));
    const double axis_value = 0.5 * (1.0 + beta);
    const double e_plane = (1.0 + beta * std::cos(t)) * j1_over_u / axis_value;
    const double h_plane =
        (beta + std::cos(t)) * j1_slope / (1.0 - std::pow(u / te11_root, 2)) / axis_value;
    EXPECT_LT(std::abs(field.samples[i].e_plane / axis - e_plane), 1e-9) << "theta " << t;
    EXPECT_LT(std::abs(field.samples[i].h_plane / axis - h_plane), 1e-9) << "theta " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Apertures, Te11Pattern, ::testing::Values(3.0, 8.0, 20.0),
                         [](const auto& info) {
                           return "ka_" + std::to_string(static_cast<int>(info.param));
                         });

// ---------------------------------------------------------------- direct integration

// E_theta and E_phi of the aperture field integrated numerically, with the library's
// mode fields rebuilt from the standard library's Bessel functions, through the
// equivalent currents J = z x H, M = -z x E (Balanis, "Antenna Theory", eq. 12-10 and
// 12-12): 20-point Gauss-Legendre on 8 radial panels, 72 points around.
struct Spherical {
  complex theta, phi;
};

// The aperture's E and H at the quadrature points, weights folded in.
struct ApertureSample {
  double x = 0.0, y = 0.0;
  complex ex, ey, hx, hy;
};

std::vector<ApertureSample> sampled(const modes::ApertureWaves& w) {
  using rule = boost::math::quadrature::gauss<double, 20>;
  const Eigen::VectorXcd z = impedances(w);
  std::vector<ApertureSample> samples;
  const double width = radius / 8;
  for (int p = 0; p < 8; ++p)
    for (std::size_t i = 0; i < rule::abscissa().size(); ++i)
      for (const double side : {-1.0, 1.0}) {
        if (rule::abscissa()[i] == 0.0 && side > 0.0) continue;
        const double r = (p + 0.5) * width + side * 0.5 * width * rule::abscissa()[i];
        const double weight = 0.5 * width * rule::weights()[i] * r * 2.0 * pi / 72;
        std::vector<modes::RadialField> fields;
        for (const modes::Mode& m : w.modes) fields.push_back(modes_test::std_field(m, r));
        for (int q = 0; q < 72; ++q) {
          const double phi = 2.0 * pi * q / 72;
          ApertureSample a{r * std::cos(phi), r * std::sin(phi), {}, {}, {}, {}};
          for (std::size_t m = 0; m < w.modes.size(); ++m) {
            // e = e_r sin(phi) r^ + e_phi cos(phi) phi^, as modes.h states it.
            const double er = fields[m].e_r * std::sin(phi), ephi = fields[m].e_phi * std::cos(phi);
            const double mx = er * std::cos(phi) - ephi * std::sin(phi);
            const double my = er * std::sin(phi) + ephi * std::cos(phi);
            const auto j = static_cast<Eigen::Index>(m);
            const complex root = std::sqrt(z[j]);
            const complex e_amp = weight * root * (w.leaving[j] + w.returning[j]);
            const complex h_amp =
                weight * (w.leaving[j] - w.returning[j]) / root;  // H = h_amp z x e
            a.ex += e_amp * mx;
            a.ey += e_amp * my;
            a.hx -= h_amp * my;
            a.hy += h_amp * mx;
          }
          samples.push_back(a);
        }
      }
  return samples;
}

Spherical integrated(const std::vector<ApertureSample>& aperture, double k, double theta,
                     double phi_lib) {
  const double c = std::cos(phi_lib), s = std::sin(phi_lib), ct = std::cos(theta);
  const double u = k * std::sin(theta);
  complex ex, ey, hx, hy;
  for (const ApertureSample& a : aperture) {
    const complex phase = std::exp(complex(0.0, u * (a.x * c + a.y * s)));
    ex += phase * a.ex;
    ey += phase * a.ey;
    hx += phase * a.hx;
    hy += phase * a.hy;
  }
  const complex factor(0.0, k / (4.0 * pi));
  return {factor * (ex * c + ey * s + ct * (hy * c - hx * s)),
          factor * (ct * (ey * c - ex * s) - (hy * s + hx * c))};
}

// TE11, TM11 and TE12 propagating and TM12 evanescent at ka = 7, each with waves both
// ways; the frame of radiation.h has its x along the library's y, so phi there is the
// library's phi less 90 degrees.
TEST(ApertureIntegration, AgreesWithTheModalSum) {
  modes::ApertureWaves w = aperture(7.0, 7.1);
  ASSERT_EQ(w.modes.size(), 4u);
  w.leaving << complex(1.0, 0.2), complex(-0.4, 0.3), complex(0.2, -0.1), complex(0.05, 0.02);
  w.returning << complex(0.1, -0.05), complex(0.03, 0.0), complex(-0.02, 0.04), complex(0.01, 0.0);
  const std::vector<double> thetas = modes::theta_grid(10.0);
  const modes::FarField field = modes::far_field(w, thetas);
  const double scale = std::abs(field.samples.front().e_plane);
  const std::vector<ApertureSample> samples = sampled(w);
  for (const double phi_deg : {0.0, 30.0, 45.0, 90.0, 200.0})
    for (std::size_t i = 0; i < thetas.size(); ++i) {
      const double phi = phi_deg * pi / 180.0;
      const Spherical direct = integrated(samples, w.k, thetas[i], phi + pi / 2);
      const complex e_theta = field.samples[i].e_plane * std::cos(phi);
      const complex e_phi = -field.samples[i].h_plane * std::sin(phi);
      EXPECT_LT(std::abs(direct.theta - e_theta), 1e-9 * scale)
          << "theta " << thetas[i] << " phi " << phi_deg;
      EXPECT_LT(std::abs(direct.phi - e_phi), 1e-9 * scale)
          << "theta " << thetas[i] << " phi " << phi_deg;
    }
}

// ---------------------------------------------------------------- directivity

struct EfficiencyCase {
  const char* name;
  modes::ApertureWaves (*make)(double ka);
  double efficiency;  // of the uniform-phase aperture, ka -> infinity
};

class ApertureEfficiency : public ::testing::TestWithParam<EfficiencyCase> {};

// Directivity over (ka)^2 from the sphere integral tends to the aperture efficiency of
// the uniform-phase aperture field: TE11 2/(1.8412^2 - 1) = 0.837 (Silver;
// Balanis, table 12.2), HE11 4/2.405^2 = 0.692 (Clarricoats & Olver). The distance falls
// about as 1/ka, and the power radiated over the sphere approaches the power through the
// aperture.
TEST_P(ApertureEfficiency, TendsToThePublishedFigure) {
  const EfficiencyCase& c = GetParam();
  double last_error = 1.0;
  for (const double ka : {20.0, 40.0, 80.0}) {
    const modes::ApertureWaves w = c.make(ka);
    const modes::FarField field = modes::far_field(w, modes::theta_grid(1.0));
    const double efficiency = modes::peak_directivity(w, field) / (ka * ka);
    const double error = std::abs(efficiency - c.efficiency);
    RecordProperty(std::string(c.name) + " ka " + std::to_string(ka), std::to_string(efficiency));
    EXPECT_LT(error, 0.25 / ka) << c.name << " ka " << ka << ": " << efficiency;
    EXPECT_LT(error, 0.75 * last_error) << c.name << " ka " << ka;
    last_error = error;
    EXPECT_NEAR(modes::radiated_power(w) / modes::aperture_power(w), 1.0, 0.3 / ka)
        << c.name << " ka " << ka;
  }
}

INSTANTIATE_TEST_SUITE_P(
    UniformPhase, ApertureEfficiency,
    ::testing::Values(EfficiencyCase{"te11", te11, 2.0 / (te11_root * te11_root - 1.0)},
                      EfficiencyCase{"he11", balanced_hybrid, 4.0 / (j0_root * j0_root)}),
    [](const auto& info) { return std::string(info.param.name); });

// Half-power beamwidths of a large TE11 aperture, Balanis table 12.2: 29.2 degrees over
// a/lambda in the E plane, 37.0 in the H plane.
TEST(Beamwidth, Te11MatchesBalanisTable) {
  const double ka = 80.0, a_over_lambda = ka / (2.0 * pi);
  const modes::FarField field = modes::far_field(te11(ka), modes::theta_grid(0.05));
  EXPECT_NEAR(pattern::beamwidth(modes::pattern_cut(field, 0.0), 3.0), 29.2 / a_over_lambda,
              0.02 * 29.2 / a_over_lambda);
  EXPECT_NEAR(pattern::beamwidth(modes::pattern_cut(field, 90.0), 3.0), 37.0 / a_over_lambda,
              0.02 * 37.0 / a_over_lambda);
}

// ---------------------------------------------------------------- balanced hybrid

struct HybridCase {
  double ka;
  double cross_polar_below_db;  // peak in the 45-degree plane under this
  double e_h_within_db;         // E and H planes this close down to -15 dB
};

class BalancedHybrid : public ::testing::TestWithParam<HybridCase> {};

// The HE11 aperture radiates no cross polar in the 45-degree plane and equal E- and
// H-plane patterns (Clarricoats & Olver); what remains comes from the modes' wave
// impedances differing from free space's, and shrinks as the aperture grows. TE11 alone
// in the same aperture shows the cross polar the hybrid cancels.
TEST_P(BalancedHybrid, HasNoCrossPolarAndEqualPlanes) {
  const HybridCase& c = GetParam();
  const modes::FarField field = modes::far_field(balanced_hybrid(c.ka), modes::theta_grid(0.5));
  const pattern::PatternCut e = modes::pattern_cut(field, 0.0);
  const pattern::PatternCut h = modes::pattern_cut(field, 90.0);
  EXPECT_LT(pattern::peak_cross_polar_db(modes::pattern_cut(field, 45.0)), c.cross_polar_below_db);
  double widest = 0.0;
  for (std::size_t i = 0; i < e.co_db.size(); ++i)
    if (e.co_db[i] > -15.0 && std::abs(e.angle_deg[i]) < 90.0)
      widest = std::max(widest, std::abs(e.co_db[i] - h.co_db[i]));
  EXPECT_LT(widest, c.e_h_within_db);
  const modes::FarField alone = modes::far_field(te11(c.ka), modes::theta_grid(0.5));
  EXPECT_GT(pattern::peak_cross_polar_db(modes::pattern_cut(alone, 45.0)), -20.0);
}

INSTANTIATE_TEST_SUITE_P(Apertures, BalancedHybrid,
                         ::testing::Values(HybridCase{4.0 * pi, -40.0, 0.5},
                                           HybridCase{40.0, -55.0, 0.1}),
                         [](const auto& info) {
                           return "ka_" + std::to_string(static_cast<int>(info.param.ka));
                         });

// ---------------------------------------------------------------- the horn's aperture

struct LoadCase {
  const char* name;
  modes::ApertureReflection reflection;
  double frequency;
};

class HornAperture : public ::testing::TestWithParam<LoadCase> {};

// The lossless horn delivers to the aperture what its feed accepts: 1 - |S11|^2 equals
// the power through the aperture, evanescent modes and the aperture's load included (with the
// flanged load, on every mode of the rim basis: the modes past the count that reach the aperture
// from the last face carry power across the last bore too).
TEST_P(HornAperture, PassesOnThePowerTheFeedAccepts) {
  const LoadCase& c = GetParam();
  const modes::HornModel p =
      modes::model_horn(modes::corrugated_horn(modes_test::ten_sections()), 30);
  ASSERT_EQ(p.check.fault, modes::Fault::none);
  const modes::Response r = modes::respond(p.model, c.frequency, c.reflection);
  EXPECT_NEAR(1.0 - std::norm(r.s11), modes::aperture_power(r.radiating), 1e-9);
  EXPECT_DOUBLE_EQ(r.aperture.radius, 0.051);
}

// The reflection recursion against the whole horn's scattering matrix from the star
// product, closed by the same load: b2 = (I - S22 G)^-1 S21 a1, b1 = S11 a1 + S12 G b2.
void expect_full_cascade(const modes::Model& model, const LoadCase& c) {
  const modes::Gsm s = modes::scatter(model, c.frequency);
  const double k = modes::wavenumber(c.frequency);
  const std::vector<modes::Mode>& ms = model.bore_modes.back();
  const Eigen::MatrixXcd g = modes::aperture_load(ms, model.radii.back(), k, c.reflection);
  const auto n = static_cast<Eigen::Index>(ms.size());
  const Eigen::VectorXcd b2 =
      (Eigen::MatrixXcd::Identity(n, n) - s.s22 * g).inverse() * s.s21.col(0) * std::sqrt(2.0);
  const complex s11 = s.s11(0, 0) + (s.s12.row(0) * g * b2).value() / std::sqrt(2.0);
  const modes::Response r = modes::respond(model, c.frequency, c.reflection);
  EXPECT_LT(std::abs(r.s11 - s11), 1e-10);
  EXPECT_LT((r.aperture.leaving - b2).cwiseAbs().maxCoeff(), 1e-10);
  EXPECT_LT((r.aperture.returning - g * b2).cwiseAbs().maxCoeff(), 1e-10);
}

// The star product joins faces by their counts' waves alone, so the recursion is held to it
// with the modes that reach past the counts left out.
TEST_P(HornAperture, AgreesWithTheFullCascade) {
  const modes::HornModel p =
      modes::model_horn(modes::corrugated_horn(modes_test::ten_sections()), 30);
  ASSERT_EQ(p.check.fault, modes::Fault::none);
  expect_full_cascade(modes_test::without_reaching(p.model), GetParam());
}

// Faces that narrow as well as widen, with and without a slot.
TEST_P(HornAperture, AgreesWithTheFullCascadeWhereBoresNarrow) {
  modes::Horn horn;
  horn.bores = {{0.011, 0.01}, {0.02, 0.008}, {0.015, 0.006}, {0.025, 0.012}, {0.022, 0.01}};
  horn.slots = {modes::Slot{0.012, 0.02, 0.0075}, std::nullopt, modes::Slot{0.016, 0.025, 0.009},
                std::nullopt};
  const modes::HornModel p = modes::model_horn(horn, 30);
  ASSERT_EQ(p.check.fault, modes::Fault::none);
  expect_full_cascade(p.model, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Loads, HornAperture,
    ::testing::Values(LoadCase{"open_8500MHz", modes::ApertureReflection::none, 8.5e9},
                      LoadCase{"free_space_8500MHz", modes::ApertureReflection::free_space, 8.5e9},
                      LoadCase{"free_space_12000MHz", modes::ApertureReflection::free_space, 12e9},
                      LoadCase{"flanged_8500MHz", modes::ApertureReflection::flanged, 8.5e9},
                      LoadCase{"flanged_12000MHz", modes::ApertureReflection::flanged, 12e9}),
    [](const auto& info) { return std::string(info.param.name); });

// A bare guide ending in the aperture: transmission-line theory gives its S11 as the
// TE11 load (1 - Z) / (1 + Z) moved back along the guide, exp(-2j beta L).
TEST(HornAperture, BareGuideSeesTheLoadAlongItsLength) {
  modes::Horn guide;
  guide.bores.push_back({0.011, 0.037});
  const modes::HornModel p = modes::model_horn(guide, 6);
  ASSERT_EQ(p.check.fault, modes::Fault::none);
  const double frequency = 10e9, k = modes::wavenumber(frequency);
  const double beta = std::sqrt(k * k - std::pow(te11_root / 0.011, 2));
  const double z = k / beta;
  const complex expected = (1.0 - z) / (1.0 + z) * std::exp(complex(0.0, -2.0 * beta * 0.037));
  const modes::Response r =
      modes::respond(p.model, frequency, modes::ApertureReflection::free_space);
  EXPECT_LT(std::abs(r.s11 - expected), 1e-12);
  EXPECT_LT(std::abs(modes::respond(p.model, frequency, modes::ApertureReflection::none).s11),
            1e-12);
}

}  // namespace
