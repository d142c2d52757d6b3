#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>

#include "simulate/simulate.h"

namespace simulate {

namespace {

// The engine normalises the mode over the probe's plane: a quarter of the guide in the quarter
// model, which holds a quarter of the power for the same voltage and current.
constexpr double symmetry_power_factor[] = {4.0, 1.0};  // indexed by Symmetry

bool parse_number(std::string_view text, std::size_t& at, double& value) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (error != std::errc{} || end == text.data() + at) return false;
  at = static_cast<std::size_t>(end - text.data());
  return true;
}

}  // namespace

// Lines of "time value" after a header of '%' comment lines.
SignalResult read_probe(const std::filesystem::path& file) {
  SignalResult result;
  std::ifstream in(file);
  if (!in) return {ReadStatus::unreadable, "cannot read " + file.string(), {}};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '%') continue;
    std::size_t at = 0;
    double t = 0;
    double v = 0;
    if (!parse_number(line, at, t) || !parse_number(line, at, v))
      return {ReadStatus::malformed, file.string() + ": line " + std::to_string(number) +
                                         " is not a time and a value",
              {}};
    result.signal.t.push_back(t);
    result.signal.value.push_back(v);
  }
  if (result.signal.t.size() < 2) return {ReadStatus::empty, file.string() + " holds no samples", {}};
  return result;
}

std::complex<double> spectrum_at(const TimeSignal& signal, double frequency_hz) {
  std::complex<double> sum = 0;
  const double omega = 2 * std::numbers::pi * frequency_hz;
  for (std::size_t n = 0; n < signal.t.size(); ++n)
    sum += signal.value[n] * std::polar(1.0, -omega * signal.t[n]);
  const double dt = signal.t[1] - signal.t[0];
  return 2.0 * dt * sum;
}

// As the engine's own waveguide port: analytic wave impedance of the TE11 mode, incident wave
// u_inc = (U + Z I) / 2, reflected u - u_inc.
std::vector<PortSample> port_response(const TimeSignal& voltage, const TimeSignal& current,
                                      double waveguide_radius_mm, Symmetry symmetry,
                                      const std::vector<double>& frequencies_hz) {
  std::vector<PortSample> samples;
  const double kc = te11_root / (waveguide_radius_mm * 1e-3);
  const double power_factor = symmetry_power_factor[static_cast<int>(symmetry)];
  for (double f : frequencies_hz) {
    const std::complex<double> u = spectrum_at(voltage, f);
    const std::complex<double> i = spectrum_at(current, f);
    const double k = 2 * std::numbers::pi * f / speed_of_light;
    const double beta = std::sqrt(k * k - kc * kc);
    const double impedance = k * free_space_impedance / beta;
    const std::complex<double> u_incident = 0.5 * (u + i * impedance);
    PortSample sample;
    sample.frequency_hz = f;
    sample.s11 = (u - u_incident) / u_incident;
    sample.accepted_power_w = power_factor * 0.5 * std::real(u * std::conj(i));
    sample.incident_power_w = power_factor * 0.5 * std::norm(u_incident) / impedance;
    samples.push_back(sample);
  }
  return samples;
}

}  // namespace simulate
