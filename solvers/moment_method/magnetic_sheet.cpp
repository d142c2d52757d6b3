/*
 * Turns an aperture's field into weighted magnetic current moments on a flat disc and sums the
 * electric field they radiate. The same disc is sampled at several azimuth counts, finest first,
 * and each field point uses the coarsest level whose spacing suits its distance. That choice
 * relies on the order of the levels.
 */
#include "solvers/moment_method/magnetic_sheet.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "common/physics/constants.h"
#include "solvers/moment_method/quadrature.h"

namespace moment_method {

namespace {

using complex = std::complex<double>;
using physics::pi;
constexpr int rim_levels = 12;  // panels halving towards the rim

// Radial panels: even ones on [0, a / 2], then [a - a / 2^j, a - a / 2^(j+1)] towards a.
std::vector<std::array<double, 2>> radial_panels(double radius, double k) {
  std::vector<std::array<double, 2>> panels;
  // The count grows with k a, keeping each even panel shorter than 0.5 / k: k a = 6.3 gives 8
  // panels.
  const int even = 1 + static_cast<int>(std::ceil(k * radius));
  for (int i = 0; i < even; ++i)
    panels.push_back({0.5 * radius * i / even, 0.5 * radius * (i + 1) / even});
  double from = 0.5 * radius;
  for (int j = 1; j <= rim_levels; ++j) {
    // With radius 1 the ends run 0.75, 0.875 and so on; the last panel, 1/4096 wide, closes on the
    // rim itself.
    const double to = j == rim_levels ? radius : radius - radius * std::ldexp(1.0, -(j + 1));
    panels.push_back({from, to});
    from = to;
  }
  return panels;
}

// Sums (1 + jkr) exp(-jkr) / (4 pi r^3) d x M over the samples; x must not coincide with one, as r
// would be 0.
Eigen::Vector3cd field_at(const SheetSamples& sheet, double k, const Eigen::Vector3d& x) {
  Eigen::Vector3cd e = Eigen::Vector3cd::Zero();
  for (std::size_t i = 0; i < sheet.at.size(); ++i) {
    const Eigen::Vector3d d = x - sheet.at[i];
    const double r = d.norm(), kr = k * r;
    const complex g =
        complex(1.0, kr) * complex(std::cos(kr), -std::sin(kr)) / (4.0 * pi * r * r * r);
    const Eigen::Vector3cd& m = sheet.moment[i];  // Eigen's cross conjugates complex results
    e += g * Eigen::Vector3cd(d.y() * m.z() - d.z() * m.y(), d.z() * m.x() - d.x() * m.z(),
                              d.x() * m.y() - d.y() * m.x());
  }
  return e;
}

}  // namespace

MagneticSheet magnetic_sheet(const ApertureField& aperture, double k) {
  static const Rule rule = gauss_rule<8>();
  MagneticSheet sheet{aperture.radius, aperture.z, {}};
  // Halves while at least 32 remain: k a = 10 gives 336, 168, 84, 42. The first count is at least
  // 256, so a level always exists.
  for (int azimuths = 256 + 8 * static_cast<int>(std::ceil(k * aperture.radius)); azimuths >= 32;
       azimuths /= 2) {
    SheetSamples level{azimuths, {}, {}};
    for (const auto& [from, to] : radial_panels(aperture.radius, k))
      for (std::size_t i = 0; i < rule.x.size(); ++i) {
        const double r = from + (to - from) * rule.x[i];
        const double w = (to - from) * rule.w[i] * r * 2.0 * pi / azimuths;
        const auto [e_r, e_phi] = aperture.profile(r);
        for (int n = 0; n < azimuths; ++n) {
          const double phi = 2.0 * pi * n / azimuths, c = std::cos(phi), s = std::sin(phi);
          // E = e_r cos r^ - e_phi sin phi^ in x, y; M = E x z^ = (E_y, -E_x, 0).
          const complex ex = e_r * c * c + e_phi * s * s, ey = (e_r - e_phi) * s * c;
          level.at.emplace_back(r * c, r * s, aperture.z);
          level.moment.emplace_back(w * ey, -w * ex, 0.0);
        }
      }
    sheet.levels.push_back(std::move(level));
  }
  return sheet;
}

Order1Field sheet_field(const MagneticSheet& sheet, double k, double rho, double z) {
  const double distance =
      rho <= sheet.radius ? std::abs(z - sheet.z) : std::hypot(rho - sheet.radius, z - sheet.z);
  const SheetSamples* level = &sheet.levels.front();
  // Spacing grows along the list, so the last level that passes is the coarsest; if none does, the
  // finest stays.
  for (const SheetSamples& coarser : sheet.levels)
    if (2.0 * pi * sheet.radius / coarser.azimuths <= 0.5 * distance) level = &coarser;
  // At phi = 0, x is the radial direction; at phi = pi / 2, phi^ is -x, hence the minus sign on
  // the second sample.
  const Eigen::Vector3cd at_x = field_at(*level, k, Eigen::Vector3d(rho, 0.0, z));
  const Eigen::Vector3cd at_y = field_at(*level, k, Eigen::Vector3d(0.0, rho, z));
  return {at_x.x(), -at_y.x(), at_x.z()};
}

}  // namespace moment_method
