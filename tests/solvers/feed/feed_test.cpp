// The feed figures against closed forms: cos^q patterns (spillover and illumination integrals done
// by hand), a uniform aperture illumination, a known cross-polar split, and point sources at known
// places on the axis. Definitions: Kildal, IEEE Trans. AP-33(8), 1985.
#include "solvers/feed/feed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "common/physics/constants.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180;
constexpr double frequency_hz = 10e9;
const double k = 2 * pi * frequency_hz / physics::speed_of_light;

// A and B sampled every 0.02 degrees from 0 to 180 degrees.
feed::RevolutionPattern sampled(const std::function<std::complex<double>(double)>& a,
                                const std::function<std::complex<double>(double)>& b) {
  feed::RevolutionPattern p;
  p.frequency_hz = frequency_hz;
  for (int n = 0; n <= 9000; ++n) {
    const double theta = n * 0.02 * degree;
    p.theta_rad.push_back(theta);
    p.a.push_back(a(theta));
    p.b.push_back(b(theta));
  }
  return p;
}

// cos^q(theta) in front, nothing behind.
std::function<std::complex<double>(double)> cos_power(int q) {
  return [q](double theta) { return theta <= pi / 2 ? std::pow(std::cos(theta), q) : 0.0; };
}

// The integral of cos^q(theta) tan(theta/2) from 0 to theta0: with u = cos(theta) it is the
// integral of u^q / (1 + u) from cos(theta0) to 1, a polynomial and a logarithm for integer q.
double cos_power_tan_integral(int q, double theta0) {
  const double c = std::cos(theta0);
  double sum = (q % 2 == 0 ? 1 : -1) * std::log(2 / (1 + c));
  for (int m = 0; m < q; ++m)
    sum += ((q - 1 - m) % 2 == 0 ? 1 : -1) * (1 - std::pow(c, m + 1)) / (m + 1);
  return sum;
}

TEST(FeedEfficiencies, CosinePowerPatternsMatchTheirClosedForms) {
  for (int q : {1, 2, 4, 8, 14})
    for (double half_angle_deg : {30.0, 53.1, 66.0, 80.0}) {
      const double theta0 = half_angle_deg * degree;
      const double c = std::cos(theta0);
      const feed::FeedEfficiencies e =
          feed::feed_efficiencies(sampled(cos_power(q), cos_power(q)), theta0);
      const double spillover = 1 - std::pow(c, 2 * q + 1);
      const double tan_integral = cos_power_tan_integral(q, theta0);
      const double cot = 1 / std::tan(theta0 / 2);
      const double illumination = 2 * cot * cot * tan_integral * tan_integral /
                                  ((1 - std::pow(c, 2 * q + 1)) / (2 * q + 1));
      SCOPED_TRACE(testing::Message() << "q " << q << ", half-angle " << half_angle_deg);
      EXPECT_NEAR(e.spillover, spillover, 1e-5);
      EXPECT_NEAR(e.illumination, illumination, 1e-5);
      EXPECT_NEAR(e.polarisation, 1, 1e-12);
      EXPECT_NEAR(e.phase, 1, 1e-12);
      EXPECT_NEAR(e.product, spillover * illumination, 1e-5);
      EXPECT_NEAR(e.edge_taper_db, 20 * q * std::log10(c), 1e-3);
    }
}

// sec^2(theta/2) lights the aperture uniformly: the illumination efficiency is exactly one.
TEST(FeedEfficiencies, UniformApertureIlluminationIsOne) {
  const auto sec2 = [](double theta) -> std::complex<double> {
    return theta < 100 * degree ? 1 / std::pow(std::cos(theta / 2), 2) : 0.0;
  };
  for (double theta0 : {40 * degree, 70 * degree, 95 * degree})
    EXPECT_NEAR(feed::feed_efficiencies(sampled(sec2, sec2), theta0).illumination, 1, 1e-6);
}

// A = cos(theta), B = 1: CO = (1 + u) / 2 and XP = (u - 1) / 2 with u = cos(theta), whose power
// integrals over the cone are (8 - (1 + c)^3) / 12 and (1 - c)^3 / 12.
TEST(FeedEfficiencies, PolarisationEfficiencyOfAKnownCrossPolarSplit) {
  const auto a = [](double theta) -> std::complex<double> { return std::cos(theta); };
  const auto b = [](double) -> std::complex<double> { return 1.0; };
  for (double theta0 : {30 * degree, 60 * degree, 85 * degree}) {
    const double c = std::cos(theta0);
    const double co = 8 - std::pow(1 + c, 3);
    const double cross = std::pow(1 - c, 3);
    EXPECT_NEAR(feed::feed_efficiencies(sampled(a, b), theta0).polarisation, co / (co + cross),
                1e-6);
  }
}

// The classic figure: over the cos^q family the product of spillover and illumination peaks a
// little above 0.8, at an edge taper near -11 dB once the space attenuation, 20 log10((1 + cos
// theta0) / 2), is added.
TEST(FeedEfficiencies, BestCosinePowerTaperGivesTheClassicEightyPercent) {
  for (double theta0 : {40 * degree, 60 * degree}) {
    double best = 0;
    double best_taper_db = 0;
    for (double q = 0.5; q <= 12; q += 0.05) {
      const auto pattern = [q](double theta) -> std::complex<double> {
        return theta <= pi / 2 ? std::pow(std::cos(theta), q) : 0.0;
      };
      const feed::FeedEfficiencies e = feed::feed_efficiencies(sampled(pattern, pattern), theta0);
      if (e.product > best) {
        best = e.product;
        best_taper_db = e.edge_taper_db + 20 * std::log10((1 + std::cos(theta0)) / 2);
      }
    }
    EXPECT_GT(best, 0.80) << theta0 / degree;
    EXPECT_LT(best, 0.84) << theta0 / degree;
    EXPECT_NEAR(best_taper_db, -11, 1) << theta0 / degree;
  }
}

TEST(FeedEfficiencies, HalfAngleOfFocalRatio) {
  EXPECT_NEAR(feed::half_angle_of(0.25), pi / 2, 1e-15);  // the focus in the aperture plane
  EXPECT_NEAR(feed::half_angle_of(0.5) / degree, 53.130102354, 1e-8);
}

// A source a distance d along the axis has the phase k d cos(theta): the fit gives d back, in
// front of the reference or behind it, and at its place the phase efficiency is one.
TEST(PhaseCentre, PointSourceAtAKnownPlaceIsFoundThere) {
  for (double d : {-0.12, -0.031, 0.0, 0.004, 0.087}) {
    const auto displaced = [d](int q) {
      return [d, q](double theta) {
        return cos_power(q)(theta) * std::polar(1.0, k * d * std::cos(theta));
      };
    };
    const feed::RevolutionPattern p = sampled(displaced(6), displaced(3));
    const feed::PhaseCentre centre = feed::phase_centre(p);
    EXPECT_NEAR(centre.e_plane_m, d, 1e-9) << d;
    EXPECT_NEAR(centre.h_plane_m, d, 1e-9) << d;
    EXPECT_NEAR(centre.mean_m, d, 1e-9) << d;
    const double theta0 = 60 * degree;
    EXPECT_NEAR(feed::feed_efficiencies(feed::moved_reference(p, d), theta0).phase, 1, 1e-9);
    if (std::abs(d) > 0.01) {
      EXPECT_LT(feed::feed_efficiencies(p, theta0).phase, 0.9) << d;
    }
  }
}

// Planes with different centres are fitted each on its own, over its own main beam.
TEST(PhaseCentre, EachPlaneHasItsOwnCentreAndABeamTooNarrowHasNone) {
  const auto at = [](double d, int q) {
    return [d, q](double theta) {
      return cos_power(q)(theta) * std::polar(1.0, k * d * std::cos(theta));
    };
  };
  const feed::PhaseCentre centre = feed::phase_centre(sampled(at(0.02, 4), at(-0.01, 2)));
  EXPECT_NEAR(centre.e_plane_m, 0.02, 1e-9);
  EXPECT_NEAR(centre.h_plane_m, -0.01, 1e-9);
  EXPECT_NEAR(centre.mean_m, 0.005, 1e-9);
  // A pattern that falls below the fit level at the second sample leaves too few to fit.
  feed::RevolutionPattern spike = sampled(cos_power(1), cos_power(1));
  for (std::size_t n = 2; n < spike.a.size(); ++n) spike.a[n] = spike.b[n] = 0.0;
  EXPECT_TRUE(std::isnan(feed::phase_centre(spike).mean_m));
}

}  // namespace
