// E = -jk / 4pi (I - r^ r^) Int J exp(jk r^.r') dS, the currents' phi' integral by the
// trapezoidal rule on enough angles for the body's widest ring.
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "exterior/body_curve.h"
#include "exterior/quadrature.h"

namespace exterior {

namespace {

using complex = std::complex<double>;
constexpr double pi = std::numbers::pi;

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

// E_theta at phi = 0 and -E_phi at phi = pi / 2.
modes::FarFieldSample radiate(const std::vector<CurrentSample>& samples, double k, double theta,
                              int azimuths) {
  const double st = std::sin(theta), ct = std::cos(theta);
  complex e_theta, e_phi;
  for (const CurrentSample& s : samples)
    for (int n = 0; n < azimuths; ++n) {
      const double phi = 2.0 * pi * n / azimuths, c = std::cos(phi), sn = std::sin(phi);
      // rho J's x and z components (y radiates into neither cut).
      const complex jx = s.along * c * s.dr * c - s.around * sn * sn;
      const complex jz = s.along * c * s.dz;
      // phi = 0: theta^ = (cos t, 0, -sin t); phi = pi/2: phi^ = (-1, 0, 0).
      const double w = s.weight * 2.0 * pi / azimuths;
      const double phase_e = k * (s.at.r * st * c + s.at.z * ct);
      const double phase_h = k * (s.at.r * st * sn + s.at.z * ct);
      e_theta += w * (ct * jx - st * jz) * complex(std::cos(phase_e), std::sin(phase_e));
      e_phi += w * -jx * complex(std::cos(phase_h), std::sin(phase_h));
    }
  const complex factor(0.0, -k / (4.0 * pi));
  return {factor * e_theta, -factor * e_phi};
}

}  // namespace

modes::FarField far_field(const Currents& currents, const std::vector<double>& theta) {
  const std::vector<CurrentSample> samples = current_samples(currents);
  double widest = 0.0;
  for (const CurvePoint& p : currents.curve) widest = std::max(widest, p.r);
  const int azimuths = 16 + 2 * static_cast<int>(std::ceil(currents.k * widest));
  modes::FarField field;
  field.theta = theta;
  for (const double t : theta) field.samples.push_back(radiate(samples, currents.k, t, azimuths));
  return field;
}

}  // namespace exterior
