// The far field of the modes at a circular aperture, mode by mode in closed form.
//
// In the frame of radiation.h a mode's transverse field is f(r) cos(phi) r^ - g(r) sin(phi)
// phi^ (the library's e_r and e_phi, turned a quarter so that E lies along x). Its
// Fourier transform over the aperture gives, with u = k sin(theta),
//   I0 = pi Int (f + g) J0(u r) r dr,   I2 = pi Int (f - g) J2(u r) r dr,
// and for a circular guide f + g = A kc J0(kc r), f - g = +-A kc J2(kc r) (TE +, TM -).
// The equivalent currents n x H and -n x E of a wave with H = +-(z x E) / Z then radiate
//   E_theta = jk/4pi (1 +- cos(theta) / Z) (I0 - I2) cos(phi),
//   E_phi  = -jk/4pi (cos(theta) +- 1 / Z) (I0 + I2) sin(phi),
// the lower signs for the wave travelling back into the bore.
#include <cmath>
#include <complex>
#include <numbers>

#include <boost/math/quadrature/gauss.hpp>

#include "solvers/modes/cylinder.h"
#include "solvers/modes/radiation.h"

namespace modes {

namespace {

using complex = std::complex<double>;

// Below this distance of kc a from u a the Lommel integrals take their limit.
constexpr double lommel_gap = 1e-7;

// A mode's share of the far field, ready for any angle.
struct ModeTerm {
  double x = 0.0;                       // kc a
  double j0 = 0.0, j1 = 0.0, j2 = 0.0;  // J_n(kc a)
  double family_sign = 1.0;             // of f - g: +1 TE, -1 TM
  complex sum;                          // jk/4pi pi A kc (E of both waves)
  complex difference;                   // jk/4pi pi A kc (Z-scaled H of both waves)
};

std::vector<ModeTerm> mode_terms(const ApertureWaves& waves) {
  const Eigen::VectorXcd kz = axial_wavenumbers(waves.modes, waves.k);
  const Eigen::VectorXcd z = wave_impedances(waves.modes, kz, waves.k);
  const complex factor = complex(0.0, waves.k / 4.0);  // jk/4pi times the transform's pi
  std::vector<ModeTerm> terms;
  for (std::size_t m = 0; m < waves.modes.size(); ++m) {
    const Mode& mode = waves.modes[m];
    const auto i = static_cast<Eigen::Index>(m);
    ModeTerm t;
    t.x = mode.cutoff * waves.radius;
    t.j0 = cylinder::j0(t.x);
    t.j1 = cylinder::j1(t.x);
    t.j2 = cylinder::j2(t.x);
    t.family_sign = mode.family == Family::te ? 1.0 : -1.0;
    const complex root_z = std::sqrt(z[i]);
    const complex scale = factor * mode.j_coef * mode.cutoff;
    t.sum = scale * root_z * (waves.leaving[i] + waves.returning[i]);
    t.difference = scale / root_z * (waves.leaving[i] - waves.returning[i]);
    terms.push_back(t);
  }
  return terms;
}

struct Lommel {
  double order0 = 0.0;  // Int_0^a J0(kc r) J0(u r) r dr
  double order2 = 0.0;  // Int_0^a J2(kc r) J2(u r) r dr
};

// Closed forms with x = kc a, y = u a, in units of a^2.
Lommel lommel(const ModeTerm& t, double y, double j0y, double j1y, double j2y) {
  const double x = t.x;
  if (std::abs(x - y) < lommel_gap * std::max(1.0, x)) {
    const double slope2 = t.j1 - 2.0 * t.j2 / x;  // J2'(x)
    return {0.5 * (t.j0 * t.j0 + t.j1 * t.j1),
            0.5 * (slope2 * slope2 + (1.0 - 4.0 / (x * x)) * t.j2 * t.j2)};
  }
  const double gap = x * x - y * y;
  return {(x * t.j1 * j0y - y * t.j0 * j1y) / gap, (y * t.j2 * j1y - x * t.j1 * j2y) / gap};
}

FarFieldSample sample(const std::vector<ModeTerm>& terms, double radius, double k, double theta) {
  const double y = k * radius * std::sin(theta), c = std::cos(theta);
  const double j0y = cylinder::j0(y), j1y = cylinder::j1(y), j2y = cylinder::j2(y);
  const double area = radius * radius;
  FarFieldSample s;
  for (const ModeTerm& t : terms) {
    const Lommel l = lommel(t, y, j0y, j1y, j2y);
    const double minus = area * (l.order0 - t.family_sign * l.order2);
    const double plus = area * (l.order0 + t.family_sign * l.order2);
    s.e_plane += (t.sum + t.difference * c) * minus;
    s.h_plane += (t.sum * c + t.difference) * plus;
  }
  return s;
}

// Radiation intensity averaged over phi: (|E_plane|^2 + |H_plane|^2) / 4.
double ring_intensity(const FarFieldSample& s) {
  return 0.25 * (std::norm(s.e_plane) + std::norm(s.h_plane));
}

double peak_intensity(const FarFieldSample& s) {
  return 0.5 * std::max(std::norm(s.e_plane), std::norm(s.h_plane));
}

}  // namespace

FarField far_field(const ApertureWaves& waves, const std::vector<double>& theta) {
  const std::vector<ModeTerm> terms = mode_terms(waves);
  FarField field;
  field.theta = theta;
  for (const double t : theta) field.samples.push_back(sample(terms, waves.radius, waves.k, t));
  return field;
}

std::vector<double> theta_grid(double step_deg) {
  const auto steps = static_cast<int>(std::lround(180.0 / step_deg));
  std::vector<double> theta;
  for (int i = 0; i <= steps; ++i) theta.push_back(std::numbers::pi * i / steps);
  return theta;
}

// 2 pi Int_0^pi ring_intensity sin(theta) dTheta by 20-point Gauss-Legendre on panels
// narrower than a radian of ka sin(theta), where the pattern's lobes are.
double radiated_power(const ApertureWaves& waves) {
  using rule = boost::math::quadrature::gauss<double, 20>;
  const std::vector<ModeTerm> terms = mode_terms(waves);
  const int panels = 4 + static_cast<int>(std::ceil(waves.k * waves.radius));
  const double width = std::numbers::pi / panels;
  double integral = 0.0;
  for (int p = 0; p < panels; ++p) {
    const double middle = (p + 0.5) * width;
    for (std::size_t i = 0; i < rule::abscissa().size(); ++i)
      for (const double side : {-1.0, 1.0}) {
        if (rule::abscissa()[i] == 0.0 && side > 0.0) continue;  // a centre node once
        const double theta = middle + side * 0.5 * width * rule::abscissa()[i];
        integral += 0.5 * width * rule::weights()[i] * std::sin(theta) *
                    ring_intensity(sample(terms, waves.radius, waves.k, theta));
      }
  }
  return 2.0 * std::numbers::pi * integral;
}

double peak_directivity(const ApertureWaves& waves, const FarField& field) {
  FarField with_axis = far_field(waves, {0.0});
  with_axis.samples.insert(with_axis.samples.end(), field.samples.begin(), field.samples.end());
  return peak_directivity(with_axis, radiated_power(waves));
}

double peak_directivity(const FarField& field, double radiated_power) {
  double peak = 0.0;
  for (const FarFieldSample& s : field.samples) peak = std::max(peak, peak_intensity(s));
  return 4.0 * std::numbers::pi * peak / radiated_power;
}

}  // namespace modes
