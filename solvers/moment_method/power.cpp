// The radiated power: 2 pi Int (|E_plane|^2 + |H_plane|^2) / 4 sin(theta) dtheta (the phi
// average of an order-1 field's intensity), Gauss-Legendre on panels of under a radian of
// k times the body's size.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/physics/constants.h"
#include "solvers/moment_method/moment_method.h"
#include "solvers/moment_method/quadrature.h"

namespace moment_method {

double radiated_power(const Currents& currents, const ApertureField& aperture) {
  using physics::pi;
  static const Rule rule = gauss_rule<16>();
  double size = aperture.radius;
  for (const CurvePoint& p : currents.curve)
    size = std::max({size, p.r, std::abs(p.z - aperture.z)});
  const int panels = 4 + static_cast<int>(std::ceil(currents.k * size));
  std::vector<double> theta, weight;
  for (int p = 0; p < panels; ++p)
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
      theta.push_back(pi * (p + rule.x[i]) / panels);
      weight.push_back(pi * rule.w[i] / panels);
    }
  const modes::FarField field = far_field(currents, aperture, theta);
  double integral = 0.0;
  for (std::size_t i = 0; i < theta.size(); ++i) {
    const modes::FarFieldSample& s = field.samples[i];
    integral +=
        weight[i] * std::sin(theta[i]) * 0.25 * (std::norm(s.e_plane) + std::norm(s.h_plane));
  }
  return 2.0 * pi * integral;
}

}  // namespace moment_method
