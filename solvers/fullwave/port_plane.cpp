#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/physics/constants.h"
#include "solvers/fullwave/field_dump.h"
#include "solvers/fullwave/model_xml.h"
#include "solvers/fullwave/port.h"
#include "solvers/fullwave/te11_mode.h"

namespace fullwave {

namespace {

namespace fs = std::filesystem;

// Where a field component sits on the engine's grid, relative to the dump's node (i, j): on a
// mesh line (0) or half a cell above it (1), in x and in y. Without interpolation the engine
// dumps E_x at (x_i+1/2, y_j) and E_y at (x_i, y_j+1/2).
struct Placement {
  int component;
  int half_x;
  int half_y;
};
constexpr Placement electric[] = {{0, 1, 0}, {1, 0, 1}};

// Position and width of sample n along one axis of primary lines: on line n (the dual cell
// around it) or on the middle of the edge to line n+1 (the edge). Parts below `floor` lie
// beyond a symmetry plane and do not count. Width 0 when a neighbour is missing.
struct Span {
  double at = 0;
  double width = 0;
};
Span span(const std::vector<double>& lines, std::size_t n, int half, double floor) {
  const std::size_t count = lines.size();
  double lo = 0;
  double hi = 0;
  double at = 0;
  if (half == 1) {
    if (n + 1 >= count) return {};
    lo = lines[n];
    hi = lines[n + 1];
    at = 0.5 * (lo + hi);
  } else {
    at = lines[n];
    lo = n > 0 ? 0.5 * (lines[n - 1] + lines[n]) : lines[n];
    hi = n + 1 < count ? 0.5 * (lines[n] + lines[n + 1]) : lines[n];
  }
  return {at, std::max(0.0, hi - std::max(lo, floor))};
}

// Position and width of sample n along a full turn of angle lines without the closing one:
// as span(), the neighbours wrapping round.
Span angle_span(const std::vector<double>& lines, std::size_t n, int half) {
  const auto count = static_cast<std::ptrdiff_t>(lines.size());
  const auto line = [&](std::ptrdiff_t m) {
    const double turns = m < 0 ? -1.0 : m >= count ? 1.0 : 0.0;
    return lines[static_cast<std::size_t>((m + count) % count)] + turns * 2 * std::numbers::pi;
  };
  const auto m = static_cast<std::ptrdiff_t>(n);
  if (half == 1) return {0.5 * (line(m) + line(m + 1)), line(m + 1) - line(m)};
  return {line(m), 0.5 * (line(m + 1) - line(m - 1))};
}

// A field sample of the plane: its area and the TE11 mode's component along it there.
struct Sample {
  double area = 0;
  double mode = 0;
};
Sample sample_at(const FieldDump& dump, const Placement& p, std::size_t i, std::size_t j,
                 double radius, double floor) {
  const Span s0 = span(dump.lines[0], i, p.half_x, floor);
  if (!dump.cylindrical) {
    const Span s1 = span(dump.lines[1], j, p.half_y, floor);
    const TransverseVector e = te11_electric(radius, s0.at, s1.at);
    return {s0.width * s1.width, p.component == 0 ? e.x : e.y};
  }
  const Span s1 = angle_span(dump.lines[1], j, p.half_y);
  const double c = std::cos(s1.at);
  const double s = std::sin(s1.at);
  const TransverseVector e = te11_electric(radius, s0.at * c, s0.at * s);
  return {s0.at * s0.width * s1.width, p.component == 0 ? e.x * c + e.y * s : e.y * c - e.x * s};
}

// Amplitude of the TE11 mode in one plane of the dump: the projection of the field on the mode
// over the modelled part of the guide, which the symmetry planes do not change.
std::complex<double> mode_amplitude(const FieldDump& dump, std::size_t frequency, std::size_t plane,
                                    double radius, double floor) {
  std::complex<double> projection = 0;
  double norm = 0;
  for (const Placement& p : electric)
    for (std::size_t j = 0; j < dump.lines[1].size(); ++j)
      for (std::size_t i = 0; i < dump.lines[0].size(); ++i) {
        const Sample at = sample_at(dump, p, i, j, radius, floor);
        if (at.area <= 0) continue;
        projection += at.mode * at.area * dump.at(frequency, p.component, i, j, plane);
        norm += at.mode * at.mode * at.area;
      }
  return projection / norm;
}

constexpr std::size_t none = static_cast<std::size_t>(-1);

// For each primary line n, the index of the dual line halfway to line n+1 in `dual`, or none.
// The engine writes a magnetic dump's lines as the dual ones; its H_x at dual index (i, j) sits
// at (x_i, y_j+1/2), where E_y of primary index (i, j) sits, and its H_y where E_x sits.
std::vector<std::size_t> dual_index(const std::vector<double>& primary,
                                    const std::vector<double>& dual) {
  std::vector<std::size_t> index(primary.size(), none);
  for (std::size_t n = 0; n + 1 < primary.size(); ++n) {
    const double middle = 0.5 * (primary[n] + primary[n + 1]);
    const double tolerance = 1e-3 * (primary[n + 1] - primary[n]);
    for (std::size_t d = 0; d < dual.size(); ++d)
      if (std::abs(dual[d] - middle) <= tolerance) index[n] = d;
  }
  return index;
}

// Real power through the magnetic plane between electric planes k and k+1 of the modelled part
// of the guide: half the sum of Re(E x H*) . z over the cells, E the mean of the two planes
// (E_x H_y* - E_y H_x*, or E_r H_a* - E_a H_r*).
double poynting_flux(const FieldDump& e, const FieldDump& h, std::size_t frequency, std::size_t k,
                     const std::vector<std::size_t> (&map)[3], double floor) {
  const std::size_t plane = map[2][k];
  if (plane == none) return NAN;
  double flux = 0;
  for (const Placement& p : electric)
    for (std::size_t j = 0; j < e.lines[1].size(); ++j)
      for (std::size_t i = 0; i < e.lines[0].size(); ++i) {
        const double area = sample_at(e, p, i, j, 1.0, floor).area;
        if (area <= 0 || map[0][i] == none || map[1][j] == none) continue;
        const std::complex<double> field = 0.5 * (e.at(frequency, p.component, i, j, k) +
                                                  e.at(frequency, p.component, i, j, k + 1));
        // E_x H_y* - E_y H_x*.
        const int other = 1 - p.component;
        const double sign = p.component == 0 ? 1.0 : -1.0;
        flux += sign * area *
                std::real(field * std::conj(h.at(frequency, other, map[0][i], map[1][j], plane)));
      }
  return 0.5 * flux;
}

}  // namespace

// Three planes a distance d apart hold u1, u2, u3 of any mix of a forward and a backward wave
// e^-j beta z and e^j beta z: cos(beta d) = (u1 + u3) / (2 u2), the forward amplitude at the
// middle plane is (u2 + (u1 - u3) / (2j sin(beta d))) / 2, the backward one the rest. The
// propagation constant is thus the simulated guide's own, which near cutoff differs much from
// the analytic one the engine's port code uses (with it a matched guide shows |S11| 0.14 at
// 1.08 times the cutoff). The accepted power is the Poynting flux through the two magnetic
// planes between them; the mode amplitudes with the analytic mode norm and the wave impedance
// omega mu0 / beta of a TE mode give a second figure.
PortResult port_response(const fs::path& folder, const ModelPlan& plan) {
  const std::string stem = (folder / port_dump_prefix).string();
  const DumpResult read = read_field_dump(stem + "_E.h5");
  if (read.status != ReadStatus::ok) return {read.status, read.detail, {}};
  const DumpResult read_h = read_field_dump(stem + "_H.h5");
  if (read_h.status != ReadStatus::ok) return {read_h.status, read_h.detail, {}};
  const FieldDump& dump = read.dump;
  const FieldDump& magnetic = read_h.dump;
  if (magnetic.frequencies_hz != dump.frequencies_hz)
    return {ReadStatus::malformed, "the port's dumps hold different frequencies", {}};
  // The dump stores its mesh in single precision: the planes are checked against the plan
  // to that precision, and the plan's spacing is used.
  const auto& z = dump.lines[2];
  const double d = plan.probe_spacing_mm * 1e-3;
  const double tolerance = 1e-4 * d;
  if (z.size() != 3 || std::abs(z[1] - plan.probe_z_mm * 1e-3) > tolerance ||
      std::abs(z[0] - (z[1] - d)) > tolerance || std::abs(z[2] - (z[1] + d)) > tolerance)
    return {ReadStatus::malformed, "the port's dump does not hold three evenly spaced planes", {}};
  const double a = plan.waveguide_radius_mm * 1e-3;
  const double floor = plan.symmetry == Symmetry::quarter ? 0.0 : -HUGE_VAL;
  const double parts = plan.symmetry == Symmetry::quarter ? 4.0 : 1.0;
  // A full turn of angles maps its last line to the dual line before the closing one.
  std::vector<double> around = dump.lines[1];
  if (dump.cylindrical && !around.empty()) around.push_back(around.front() + 2 * std::numbers::pi);
  std::vector<std::size_t> around_map = dual_index(around, magnetic.lines[1]);
  if (dump.cylindrical) around_map.pop_back();
  const std::vector<std::size_t> map[3] = {dual_index(dump.lines[0], magnetic.lines[0]), around_map,
                                           dual_index(dump.lines[2], magnetic.lines[2])};
  const double norm = te11_norm(a);
  constexpr double mu0 = physics::free_space_impedance / physics::speed_of_light;
  const std::complex<double> j(0, 1);

  PortResult result;
  for (std::size_t f = 0; f < dump.frequencies_hz.size(); ++f) {
    std::complex<double> u[3];
    for (std::size_t n = 0; n < 3; ++n) u[n] = mode_amplitude(dump, f, n, a, floor);
    const std::complex<double> beta_d = std::acos((u[0] + u[2]) / (2.0 * u[1]));
    const std::complex<double> difference = (u[0] - u[2]) / (2.0 * j * std::sin(beta_d));
    const std::complex<double> forward = 0.5 * (u[1] + difference);
    const std::complex<double> backward = 0.5 * (u[1] - difference);
    const double omega = 2 * std::numbers::pi * dump.frequencies_hz[f];
    const double admittance = std::real(beta_d) / d / (omega * mu0);
    PortSample sample;
    sample.frequency_hz = dump.frequencies_hz[f];
    sample.s11 = backward / forward;
    for (std::size_t k = 0; k < 2; ++k)
      sample.plane_power_w[k] = parts * poynting_flux(dump, magnetic, f, k, map, floor);
    sample.accepted_power_w = 0.5 * (sample.plane_power_w[0] + sample.plane_power_w[1]);
    sample.incident_power_w = sample.accepted_power_w / (1 - std::norm(sample.s11));
    sample.mode_power_w = 0.5 * (std::norm(forward) - std::norm(backward)) * admittance * norm;
    result.samples.push_back(sample);
  }
  return result;
}

}  // namespace fullwave
