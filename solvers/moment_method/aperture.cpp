// The body driven through its shorted aperture. On the metal under the magnetic sheet the
// sheet's own tangential field is -E / 2 (half its jump, the flat sheet's principal value being
// 0); on the rest of the face plane it is normal to the plane and drives nothing.
#include <cmath>
#include <complex>
#include <numbers>

#include "common/physics/constants.h"
#include "solvers/moment_method/bessel_orders.h"
#include "solvers/moment_method/body_curve.h"
#include "solvers/moment_method/impedance.h"
#include "solvers/moment_method/magnetic_sheet.h"
#include "solvers/moment_method/quadrature.h"

namespace moment_method {

namespace {

using complex = std::complex<double>;
using physics::pi;
constexpr double face_tolerance = 1e-9;  // of the aperture's radius

bool in_face(const Segment& s, const ApertureField& aperture) {
  return s.dz == 0.0 && std::abs(s.start.z - aperture.z) <= face_tolerance * aperture.radius;
}

// Panels halving towards u = 1, for the aperture field's rise at the rim (the modes' edge field).
Rule towards_end() {
  constexpr int levels = 16;
  const Rule plain = gauss_rule<8>();
  Rule r;
  double from = 0.0;
  for (int j = 1; j <= levels; ++j) {
    const double to = j == levels ? 1.0 : 1.0 - std::ldexp(1.0, -j);
    for (std::size_t i = 0; i < plain.x.size(); ++i) {
      r.x.push_back(from + (to - from) * plain.x[i]);
      r.w.push_back((to - from) * plain.w[i]);
    }
    from = to;
  }
  return r;
}

Rule towards_start() {
  Rule r = towards_end();
  for (double& x : r.x) x = 1.0 - x;
  return r;
}

// The rule for a segment's share of the aperture field: graded on the aperture's last segment.
const Rule& face_rule(const Segment& s, const ApertureField& aperture) {
  static const Rule to_end = towards_end(), to_start = towards_start();
  if (!in_face(s, aperture)) return segment_rule();
  const double tolerance = face_tolerance * aperture.radius;
  if (std::abs(s.at(1.0).r - aperture.radius) <= tolerance) return to_end;
  if (std::abs(s.start.r - aperture.radius) <= tolerance) return to_start;
  return segment_rule();
}

Status check_aperture(const std::vector<CurvePoint>& curve, const ApertureField& aperture) {
  if (!(aperture.radius > 0.0) || !std::isfinite(aperture.radius)) return Status::aperture_off_face;
  const double tolerance = face_tolerance * aperture.radius;
  for (const CurvePoint& p : curve) {
    if (std::abs(p.z - aperture.z) > tolerance) break;
    if (std::abs(p.r - aperture.radius) <= tolerance) return Status::ok;
  }
  return Status::aperture_off_face;
}

}  // namespace

ApertureField aperture_field(const modes::ApertureWaves& waves, double z) {
  const Eigen::VectorXcd impedance =
      modes::wave_impedances(waves.modes, modes::axial_wavenumbers(waves.modes, waves.k), waves.k);
  Eigen::VectorXcd amplitude(impedance.size());
  for (Eigen::Index m = 0; m < impedance.size(); ++m)
    amplitude[m] = std::sqrt(impedance[m]) * (waves.leaving[m] + waves.returning[m]);
  ApertureField field;
  field.z = z;
  field.radius = waves.radius;
  field.profile = [modes = waves.modes, amplitude](double r) {
    std::array<complex, 2> e{};
    for (std::size_t m = 0; m < modes.size(); ++m) {
      const modes::RadialField f = modes::radial_field(modes[m], r);
      e[0] += amplitude[static_cast<Eigen::Index>(m)] * f.e_r;
      e[1] += amplitude[static_cast<Eigen::Index>(m)] * f.e_phi;
    }
    return e;
  };
  return field;
}

Solution solve(const std::vector<CurvePoint>& curve, double k, const ApertureField& aperture) {
  return solve(curve, k, std::vector<ApertureField>{aperture}).front();
}

std::vector<Solution> solve(const std::vector<CurvePoint>& curve, double k,
                            const std::vector<ApertureField>& apertures) {
  std::vector<Solution> solutions(apertures.size());
  const Status curve_status = check_curve(curve, k);
  // The fields over one disk share the sheet's samples; the rest wait for their own pass.
  std::vector<std::size_t> waiting;
  for (std::size_t i = 0; i < apertures.size(); ++i) {
    solutions[i].status =
        curve_status == Status::ok ? check_aperture(curve, apertures[i]) : curve_status;
    if (solutions[i].status == Status::ok) waiting.push_back(i);
  }
  if (waiting.empty()) return solutions;
  const std::vector<Segment> body = segments(curve);
  const Eigen::PartialPivLU<Eigen::MatrixXcd> lu(impedance_matrix(body, k));
  while (!waiting.empty()) {
    const ApertureField& disk = apertures[waiting.front()];
    std::vector<std::size_t> group, later;
    for (const std::size_t i : waiting)
      (apertures[i].radius == disk.radius && apertures[i].z == disk.z ? group : later).push_back(i);
    std::vector<ApertureField> fields;
    for (const std::size_t i : group) fields.push_back(apertures[i]);
    const MagneticSheet sheet = magnetic_sheet(fields, k);
    const auto field = [&](const Segment& s, CurvePoint x) -> std::vector<Order1Field> {
      if (!in_face(s, disk)) return sheet_field(sheet, k, x.r, x.z);
      std::vector<Order1Field> on_face(fields.size());
      if (x.r >= disk.radius) return on_face;
      for (std::size_t f = 0; f < fields.size(); ++f) {
        const auto [e_r, e_phi] = fields[f].profile(x.r);
        on_face[f] = {-0.5 * e_r, 0.5 * e_phi, 0.0};
      }
      return on_face;
    };
    const Eigen::MatrixXcd coefficients =
        lu.solve(excitation(body, static_cast<int>(fields.size()), field,
                            [&](const Segment& s) -> const Rule& { return face_rule(s, disk); }));
    const Eigen::Index unknowns = coefficients.rows() / 2;
    for (std::size_t f = 0; f < group.size(); ++f)
      solutions[group[f]].currents = {
          curve, k, coefficients.col(static_cast<Eigen::Index>(f)).head(unknowns),
          coefficients.col(static_cast<Eigen::Index>(f)).tail(unknowns)};
    waiting = std::move(later);
  }
  return solutions;
}

// E_theta = -jk/4pi L_phi, E_phi = jk/4pi L_theta for L = Int M exp(jk r^.r') dS, M in the
// plane: at phi = 0, L_phi = L_y; at phi = pi / 2, L_theta = cos(theta) L_y. M_y = -E_x =
// -(e_r cos^2 + e_phi sin^2), and over a ring of radius r, a = k r sin(theta),
//   Int cos^2 exp(j a cos) dphi = pi (J0 - J2),  Int sin^2 exp(j a cos) dphi = pi (J0 + J2),
// the two swapped for the phase a sin(phi) of the H plane: the phi integral in closed form
// leaves the sheet's radial rule.
modes::FarField far_field(const ApertureField& aperture, double k,
                          const std::vector<double>& theta) {
  const std::vector<RadialSample> radial = radial_samples(aperture, k);
  const complex factor(0.0, -k / (4.0 * pi));
  modes::FarField field;
  field.theta = theta;
  for (const double t : theta) {
    const double st = std::sin(t), ct = std::cos(t);
    complex ly_e, ly_h;
    for (const RadialSample& s : radial) {
      const double a = k * s.r * st;
      const auto [j0, j1, j2] = bessel_orders(a);
      ly_e -= s.weight * (s.e_r * (j0 - j2) + s.e_phi * (j0 + j2));
      ly_h -= s.weight * (s.e_r * (j0 + j2) + s.e_phi * (j0 - j2));
    }
    const complex phase = pi * std::polar(1.0, k * aperture.z * ct);
    field.samples.push_back({factor * phase * ly_e, factor * ct * phase * ly_h});
  }
  return field;
}

double delivered_power(const Currents& currents, const ApertureField& aperture) {
  const std::vector<Segment> body = segments(currents.curve);
  const int nodes = static_cast<int>(currents.curve.size());
  complex integral;
  for (int p = 0; p < static_cast<int>(body.size()); ++p) {
    const Segment& s = body[p];
    if (!in_face(s, aperture) || s.at(0.5).r > aperture.radius) continue;
    const Rule& rule = face_rule(s, aperture);
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
      const double u = rule.x[i];
      const std::array<double, 2> shape = {1.0 - u, u};
      complex along, around;
      for (int a = 0; a < 2; ++a) {
        const int m = basis_index(p + a, nodes);
        if (m < 0) continue;
        along += shape[a] * currents.along[m];
        around += shape[a] * currents.around[m];
      }
      const auto [e_r, e_phi] = aperture.profile(s.at(u).r);
      integral +=
          rule.w[i] * s.length * (e_r * s.dr * std::conj(along) - e_phi * std::conj(around));
    }
  }
  return -0.5 * pi * integral.real();
}

}  // namespace moment_method
