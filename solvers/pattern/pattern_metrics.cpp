// Cuts of a far field and the figures read from them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/physics/constants.h"
#include "solvers/pattern/pattern.h"

namespace pattern {

namespace {

using physics::speed_of_light;

// The angle where the co-polar pattern crosses `level` between samples i and j,
// linearly in dB.
double crossing(const PatternCut& cut, std::size_t i, std::size_t j, double level) {
  // The two samples lie on either side of the level, so the divisor is not zero. From -2 dB at 10
  // degrees to -4 dB at 20, a level of -3 gives f = 0.5 and 15 degrees.
  const double f = (level - cut.co_db[i]) / (cut.co_db[j] - cut.co_db[i]);
  return cut.angle_deg[i] + f * (cut.angle_deg[j] - cut.angle_deg[i]);
}

}  // namespace

PatternCut ludwig3_cut(double phi0_deg, const std::vector<CutSample>& samples) {
  PatternCut cut;
  cut.phi_deg = phi0_deg;
  // Without samples there is no peak to dereference below.
  if (samples.empty()) return cut;
  std::vector<double> co, cross;
  for (const CutSample& sample : samples) {
    const double c = std::cos(sample.phi_rad), s = std::sin(sample.phi_rad);
    cut.angle_deg.push_back(sample.angle_deg);
    co.push_back(std::norm(sample.e_theta * c - sample.e_phi * s));
    cross.push_back(std::norm(sample.e_theta * s + sample.e_phi * c));
  }
  // Both polarisations are set against the co-polar peak, so co_db tops out at 0 while cross_db
  // may exceed it.
  const double peak = *std::max_element(co.begin(), co.end());
  for (std::size_t i = 0; i < co.size(); ++i) {
    cut.co_db.push_back(10.0 * std::log10(co[i] / peak));
    cut.cross_db.push_back(10.0 * std::log10(cross[i] / peak));
  }
  return cut;
}

double beamwidth(const PatternCut& cut, double level_db) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (cut.co_db.empty()) return nan;
  // The main beam: the highest sample, the one nearest the axis among equals.
  std::size_t peak = 0;
  // Levels within 1e-9 dB count as equal, so rounding cannot pull the peak off the axis when
  // several samples tie.
  for (std::size_t i = 1; i < cut.co_db.size(); ++i)
    if (cut.co_db[i] > cut.co_db[peak] + 1e-9 ||
        (cut.co_db[i] > cut.co_db[peak] - 1e-9 &&
         std::abs(cut.angle_deg[i]) < std::abs(cut.angle_deg[peak])))
      peak = i;
  const double level = cut.co_db[peak] - level_db;
  double left = nan, right = nan;
  // The index is unsigned: testing before the decrement visits peak - 1 down to 0 and nothing when
  // peak is 0.
  for (std::size_t i = peak; i-- > 0;)
    if (cut.co_db[i] < level) {
      left = crossing(cut, i, i + 1, level);
      break;
    }
  for (std::size_t i = peak + 1; i < cut.co_db.size(); ++i)
    if (cut.co_db[i] < level) {
      right = crossing(cut, i - 1, i, level);
      break;
    }
  // A side that never falls below the level is still NaN and makes the whole width NaN.
  return right - left;
}

double peak_cross_polar_db(const PatternCut& cut) {
  if (cut.cross_db.empty()) return std::numeric_limits<double>::quiet_NaN();
  // Levels keep their sign: -30 means 30 dB under the co-polar peak.
  return *std::max_element(cut.cross_db.begin(), cut.cross_db.end());
}

double aperture_efficiency(double directivity, double aperture_radius_m, double frequency_hz) {
  // The wavenumber times the radius: with ka = 10, a directivity of 80 gives 0.8.
  const double ka = 2.0 * std::numbers::pi * frequency_hz / speed_of_light * aperture_radius_m;
  return directivity / (ka * ka);
}

}  // namespace pattern
