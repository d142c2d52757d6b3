// E = -jk / 4pi (I - r^ r^) Int J exp(jk r^.r') dS, the currents' phi' integral in closed
// form: Int exp(j a cos phi) cos(n phi) dphi = 2 pi j^n J_n(a).
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "common/physics/constants.h"
#include "solvers/moment_method/bessel_orders.h"
#include "solvers/moment_method/body_curve.h"
#include "solvers/moment_method/quadrature.h"

namespace moment_method {

namespace {

using complex = std::complex<double>;
using physics::pi;

// A point of the curve with rho J's two amplitudes there, and its weight along the curve.
struct CurrentSample {
  CurvePoint at;
  double dr = 0.0, dz = 0.0;
  complex along, around;
  double weight = 0.0;
};

std::vector<CurrentSample> current_samples(const Currents& c) {
  static const Rule rule = gauss_rule<8>();
  const std::vector<Segment> body = segments(c.curve);
  const int nodes = static_cast<int>(c.curve.size());
  std::vector<CurrentSample> samples;
  for (int p = 0; p < static_cast<int>(body.size()); ++p)
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
      const double u = rule.x[i];
      const std::array<double, 2> shape = {1.0 - u, u};
      CurrentSample s{body[p].at(u), body[p].dr, body[p].dz, {}, {}, rule.w[i] * body[p].length};
      for (int a = 0; a < 2; ++a) {
        const int m = basis_index(p + a, nodes);
        if (m < 0) continue;
        s.along += shape[a] * c.along[m];
        s.around += shape[a] * c.around[m];
      }
      samples.push_back(s);
    }
  return samples;
}

// E_theta at phi = 0 and -E_phi at phi = pi / 2. Over a ring of radius r the phase is
// a cos(phi) + b (E plane) or a sin(phi) + b (H plane), a = k r sin(theta), b = k z cos(theta),
// and rho J's x component goes as cos^2 and sin^2, whose integrals are pi (J0 -+ J2).
modes::FarFieldSample radiate(const std::vector<CurrentSample>& samples, double k, double theta) {
  const double st = std::sin(theta), ct = std::cos(theta);
  complex e_theta, e_phi;
  for (const CurrentSample& s : samples) {
    const double a = k * s.at.r * st, b = k * s.at.z * ct;
    const auto [j0, j1, j2] = bessel_orders(a);
    const complex phase = s.weight * complex(std::cos(b), std::sin(b));
    const complex x_e = pi * (s.along * s.dr * (j0 - j2) - s.around * (j0 + j2));
    const complex z_e = complex(0.0, 2.0 * pi * j1) * s.along * s.dz;
    const complex x_h = pi * (s.along * s.dr * (j0 + j2) - s.around * (j0 - j2));
    e_theta += phase * (ct * x_e - st * z_e);
    e_phi -= phase * x_h;
  }
  const complex factor(0.0, -k / (4.0 * pi));
  return {factor * e_theta, -factor * e_phi};
}

}  // namespace

modes::FarField far_field(const Currents& currents, const std::vector<double>& theta) {
  const std::vector<CurrentSample> samples = current_samples(currents);
  modes::FarField field;
  field.theta = theta;
  for (const double t : theta) field.samples.push_back(radiate(samples, currents.k, t));
  return field;
}

modes::FarField far_field(const Currents& currents, const ApertureField& aperture,
                          const std::vector<double>& theta) {
  modes::FarField field = far_field(aperture, currents.k, theta);
  const modes::FarField body = far_field(currents, theta);
  for (std::size_t i = 0; i < theta.size(); ++i) {
    field.samples[i].e_plane += body.samples[i].e_plane;
    field.samples[i].h_plane += body.samples[i].h_plane;
  }
  return field;
}

}  // namespace moment_method
