// Cuts of the far field and the figures read from them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "modes/radiation.h"

namespace modes {

namespace {

// Turns a far field into one cut through the beam and reads single figures off it. pattern_cut
// samples the cut at signed angles and puts both polarisations in dB below the co-polar peak;
// beamwidth and peak_cross_polar_db work from that cut alone. An empty field gives an empty cut,
// and both then return NaN, which callers must expect. aperture_efficiency stands apart and needs
// no cut.
constexpr double degree = std::numbers::pi / 180.0;

// The angle where the co-polar pattern crosses `level` between samples i and j,
// linearly in dB.
double crossing(const PatternCut& cut, std::size_t i, std::size_t j, double level) {
  // At level -10 between -8 dB at 10 degrees and -12 dB at 12 degrees, f is 0.5 and the crossing
  // is 11 degrees.
  const double f = (level - cut.co_db[i]) / (cut.co_db[j] - cut.co_db[i]);
  return cut.angle_deg[i] + f * (cut.angle_deg[j] - cut.angle_deg[i]);
}

}  // namespace

PatternCut pattern_cut(const FarField& field, double phi0_deg) {
  PatternCut cut;
  cut.phi_deg = phi0_deg;
  if (field.samples.empty()) return cut;
  std::vector<double> co, cross;
  const auto add = [&](std::size_t t, double phi, double sign) {
    const double c = std::cos(phi), s = std::sin(phi);
    const std::complex<double> e_theta = field.samples[t].e_plane * c;
    const std::complex<double> e_phi = -field.samples[t].h_plane * s;
    cut.angle_deg.push_back(sign * field.theta[t] / degree);
    co.push_back(std::norm(e_theta * c - e_phi * s));
    cross.push_back(std::norm(e_theta * s + e_phi * c));
  };
  const double front = phi0_deg * degree, back = front + std::numbers::pi;
  // The half at phi + 180 degrees runs inwards and stops before index 0, so the axis enters once:
  // theta 0, 1, 2 gives -2, -1, 0, 1, 2.
  for (std::size_t t = field.theta.size(); t-- > 1;) add(t, back, -1.0);
  for (std::size_t t = 0; t < field.theta.size(); ++t) add(t, front, 1.0);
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
  for (std::size_t i = 1; i < cut.co_db.size(); ++i)
    if (cut.co_db[i] > cut.co_db[peak] + 1e-9 ||
        (cut.co_db[i] > cut.co_db[peak] - 1e-9 &&
         std::abs(cut.angle_deg[i]) < std::abs(cut.angle_deg[peak])))
      peak = i;
  const double level = cut.co_db[peak] - level_db;
  // A side that never falls below the level keeps its NaN, which makes the returned width NaN too.
  double left = nan, right = nan;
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
  return right - left;
}

double peak_cross_polar_db(const PatternCut& cut) {
  if (cut.cross_db.empty()) return std::numeric_limits<double>::quiet_NaN();
  return *std::max_element(cut.cross_db.begin(), cut.cross_db.end());
}

double aperture_efficiency(double directivity, double aperture_radius, double frequency) {
  const double ka = wavenumber(frequency) * aperture_radius;
  // (k a)^2 is the directivity of a uniformly lit circular aperture, so `directivity` is a plain
  // ratio, not dB: 80 at k a = 10 gives 0.8.
  return directivity / (ka * ka);
}

}  // namespace modes
