#pragma once

// The port: S11 and powers of the input waveguide's TE11 mode from the field dump of the
// plan's three probe planes.

#include <complex>
#include <filesystem>
#include <string>
#include <vector>

#include "solvers/fullwave/model_plan.h"
#include "solvers/fullwave/read_status.h"

namespace fullwave {

struct PortSample {
  double frequency_hz = 0;
  std::complex<double> s11;
  // Powers of the whole guide, whatever the symmetry.
  double accepted_power_w = 0;   // mean Poynting flux through the two magnetic planes
  double plane_power_w[2] = {};  // that flux through each plane
  double incident_power_w = 0;   // accepted power over 1 - |S11|^2
  double mode_power_w = 0;       // from the mode amplitudes and the analytic mode norm
};

struct PortResult {
  ReadStatus status = ReadStatus::ok;
  std::string detail;
  std::vector<PortSample> samples;  // at the plan's port frequencies
};

// S11 and powers of the TE11 port from the field dump of its three probe planes.
PortResult port_response(const std::filesystem::path& folder, const ModelPlan& plan);

}  // namespace fullwave
