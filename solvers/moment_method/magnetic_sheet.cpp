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

// d x m; Eigen's cross conjugates complex results.
Eigen::Vector3cd cross(const Eigen::Vector3d& d, const Eigen::Vector3cd& m) {
  return {d.y() * m.z() - d.z() * m.y(), d.z() * m.x() - d.x() * m.z(),
          d.x() * m.y() - d.y() * m.x()};
}

// The samples of a ring at angle index a and partner(a) lie at the same distance from x (its
// mirror image in the plane through x and the axis): each pair takes one kernel, where its
// cosine and sine are most of the work, and the kernel serves every field of the sheet.
template <typename Partner>
std::vector<Eigen::Vector3cd> field_at(const SheetSamples& sheet, double k,
                                       const Eigen::Vector3d& x, Partner partner) {
  std::vector<Eigen::Vector3cd> e(sheet.moments.size(), Eigen::Vector3cd::Zero());
  const auto n = static_cast<std::size_t>(sheet.azimuths);
  for (std::size_t ring = 0; ring < sheet.at.size(); ring += n)
    for (std::size_t a = 0; a < n; ++a) {
      const std::size_t b = partner(a, n);
      if (b < a) continue;  // taken with its partner
      const std::size_t i = ring + a, j = ring + b;
      const Eigen::Vector3d d = x - sheet.at[i], d_partner = x - sheet.at[j];
      const double r = d.norm(), kr = k * r;
      const complex g =
          complex(1.0, kr) * complex(std::cos(kr), -std::sin(kr)) / (4.0 * pi * r * r * r);
      for (std::size_t f = 0; f < e.size(); ++f) {
        Eigen::Vector3cd sum = cross(d, sheet.moments[f][i]);
        if (j != i) sum += cross(d_partner, sheet.moments[f][j]);
        e[f] += g * sum;
      }
    }
  return e;
}

// The mirror images of angle 2 pi a / n in the planes phi = 0 and phi = pi / 2 (the latter
// among the ring's angles when n is even), or a itself.
std::size_t mirrored_in_x(std::size_t a, std::size_t n) { return (n - a) % n; }
std::size_t mirrored_in_y(std::size_t a, std::size_t n) {
  return n % 2 == 0 ? (n / 2 + n - a) % n : a;
}

}  // namespace

std::vector<RadialSample> radial_samples(const ApertureField& aperture, double k) {
  static const Rule rule = gauss_rule<8>();
  std::vector<RadialSample> samples;
  for (const auto& [from, to] : radial_panels(aperture.radius, k))
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
      const double r = from + (to - from) * rule.x[i];
      const auto [e_r, e_phi] = aperture.profile(r);
      samples.push_back({r, (to - from) * rule.w[i] * r, e_r, e_phi});
    }
  return samples;
}

MagneticSheet magnetic_sheet(const std::vector<ApertureField>& apertures, double k) {
  const ApertureField& disk = apertures.front();
  std::vector<std::vector<RadialSample>> radial;
  for (const ApertureField& aperture : apertures) radial.push_back(radial_samples(aperture, k));
  MagneticSheet sheet{disk.radius, disk.z, {}};
  for (int azimuths = 256 + 8 * static_cast<int>(std::ceil(k * disk.radius)); azimuths >= 32;
       azimuths /= 2) {
    SheetSamples level{azimuths, {}, std::vector<std::vector<Eigen::Vector3cd>>(apertures.size())};
    for (std::size_t node = 0; node < radial.front().size(); ++node)
      for (int n = 0; n < azimuths; ++n) {
        const double phi = 2.0 * pi * n / azimuths, c = std::cos(phi), sn = std::sin(phi);
        level.at.emplace_back(radial.front()[node].r * c, radial.front()[node].r * sn, disk.z);
        for (std::size_t f = 0; f < apertures.size(); ++f) {
          const RadialSample& s = radial[f][node];
          const double w = s.weight * 2.0 * pi / azimuths;
          // E = e_r cos r^ - e_phi sin phi^ in x, y; M = E x z^ = (E_y, -E_x, 0).
          const complex ex = s.e_r * c * c + s.e_phi * sn * sn, ey = (s.e_r - s.e_phi) * sn * c;
          level.moments[f].emplace_back(w * ey, -w * ex, 0.0);
        }
      }
    sheet.levels.push_back(std::move(level));
  }
  return sheet;
}

std::vector<Order1Field> sheet_field(const MagneticSheet& sheet, double k, double rho, double z) {
  const double distance =
      rho <= sheet.radius ? std::abs(z - sheet.z) : std::hypot(rho - sheet.radius, z - sheet.z);
  const SheetSamples* level = &sheet.levels.front();
  for (const SheetSamples& coarser : sheet.levels)
    if (2.0 * pi * sheet.radius / coarser.azimuths <= 0.5 * distance) level = &coarser;
  const std::vector<Eigen::Vector3cd> at_x =
      field_at(*level, k, Eigen::Vector3d(rho, 0.0, z), mirrored_in_x);
  const std::vector<Eigen::Vector3cd> at_y =
      field_at(*level, k, Eigen::Vector3d(0.0, rho, z), mirrored_in_y);
  std::vector<Order1Field> fields;
  for (std::size_t f = 0; f < at_x.size(); ++f)
    fields.push_back({at_x[f].x(), -at_y[f].x(), at_x[f].z()});
  return fields;
}

}  // namespace moment_method
