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

#include <Eigen/Dense>

#include <boost/math/quadrature/gauss.hpp>

#include "solvers/modes/cylinder.h"
#include "solvers/modes/radiation.h"

namespace modes {

namespace {

using complex = std::complex<double>;

// Below this distance of kc a from u a the Lommel integrals take their limit.
constexpr double lommel_gap = 1e-7;

// The modes' shares of the far field, ready for any angle, one entry per mode: each angle sums
// them as whole arrays (vectorised) rather than mode by mode.
struct ModeTerms {
  Eigen::ArrayXd x, x2;        // kc a and its square
  Eigen::ArrayXd j0, j1, j2;   // J_n(kc a)
  Eigen::ArrayXd family_sign;  // of f - g: +1 TE, -1 TM
  Eigen::ArrayXd near_gap;     // |kc a - u a| below which the Lommel integrals take their limit
  // Columns: the real and imaginary parts of jk/4pi pi A kc times E of both waves (`sum`), then
  // of the Z-scaled H of both waves (`difference`).
  Eigen::MatrixXd shares;
};

ModeTerms mode_terms(const ApertureWaves& waves) {
  const Eigen::VectorXcd kz = axial_wavenumbers(waves.modes, waves.k);
  const Eigen::VectorXcd z = wave_impedances(waves.modes, kz, waves.k);
  const complex factor = complex(0.0, waves.k / 4.0);  // jk/4pi times the transform's pi
  const auto n = static_cast<Eigen::Index>(waves.modes.size());
  ModeTerms t;
  for (Eigen::ArrayXd* a : {&t.x, &t.x2, &t.j0, &t.j1, &t.j2, &t.family_sign, &t.near_gap})
    a->resize(n);
  t.shares.resize(n, 4);
  for (Eigen::Index i = 0; i < n; ++i) {
    const Mode& mode = waves.modes[static_cast<std::size_t>(i)];
    const double x = mode.cutoff * waves.radius;
    t.x[i] = x;
    t.x2[i] = x * x;
    t.j0[i] = cylinder::j0(x);
    t.j1[i] = cylinder::j1(x);
    t.j2[i] = cylinder::j2(x);
    t.family_sign[i] = mode.family == Family::te ? 1.0 : -1.0;
    t.near_gap[i] = lommel_gap * std::max(1.0, x);
    const complex root_z = std::sqrt(z[i]);
    const complex scale = factor * mode.j_coef * mode.cutoff;
    const complex sum = scale * root_z * (waves.leaving[i] + waves.returning[i]);
    const complex difference = scale / root_z * (waves.leaving[i] - waves.returning[i]);
    t.shares.row(i) << sum.real(), sum.imag(), difference.real(), difference.imag();
  }
  return t;
}

// The closed forms of Int_0^a J0(kc r) J0(u r) r dr and Int_0^a J2(kc r) J2(u r) r dr with
// x = kc a, y = u a, in units of a^2, and their limits where x meets y.
void lommel(const ModeTerms& t, double y, Eigen::ArrayXd& order0, Eigen::ArrayXd& order2) {
  const double j0y = cylinder::j0(y), j1y = cylinder::j1(y), j2y = cylinder::j2(y);
  const Eigen::ArrayXd over_gap = (t.x2 - y * y).inverse();
  order0 = (t.x * t.j1 * j0y - y * t.j0 * j1y) * over_gap;
  order2 = (y * t.j2 * j1y - t.x * t.j1 * j2y) * over_gap;
  if (!((t.x - y).abs() < t.near_gap).any()) return;
  for (Eigen::Index i = 0; i < t.x.size(); ++i) {
    if (!(std::abs(t.x[i] - y) < t.near_gap[i])) continue;
    const double x = t.x[i], slope2 = t.j1[i] - 2.0 * t.j2[i] / x;  // J2'(x)
    order0[i] = 0.5 * (t.j0[i] * t.j0[i] + t.j1[i] * t.j1[i]);
    order2[i] = 0.5 * (slope2 * slope2 + (1.0 - 4.0 / (x * x)) * t.j2[i] * t.j2[i]);
  }
}

FarFieldSample sample(const ModeTerms& t, double radius, double k, double theta) {
  const double y = k * radius * std::sin(theta), c = std::cos(theta);
  Eigen::ArrayXd order0, order2;
  lommel(t, y, order0, order2);
  const double area = radius * radius;
  const Eigen::VectorXd minus = (area * (order0 - t.family_sign * order2)).matrix();
  const Eigen::VectorXd plus = (area * (order0 + t.family_sign * order2)).matrix();
  const Eigen::RowVector4d by_minus = minus.transpose() * t.shares;
  const Eigen::RowVector4d by_plus = plus.transpose() * t.shares;
  return {complex(by_minus[0], by_minus[1]) + c * complex(by_minus[2], by_minus[3]),
          c * complex(by_plus[0], by_plus[1]) + complex(by_plus[2], by_plus[3])};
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
  const ModeTerms terms = mode_terms(waves);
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
  const ModeTerms terms = mode_terms(waves);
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
