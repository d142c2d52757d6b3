#pragma once

// The far field of a finished run from the recorded faces of the plan's far-field box, and its
// figures: radiated power, peak directivity and pattern cuts.

#include <complex>
#include <filesystem>
#include <string>
#include <vector>

#include "solvers/fullwave/model_plan.h"
#include "solvers/fullwave/read_status.h"
#include "solvers/pattern/pattern.h"

namespace fullwave {

struct FarFieldGrid {
  double frequency_hz = 0;
  std::vector<double> theta;  // radians
  std::vector<double> phi;    // radians
  // E at 1 m, [theta index][phi index].
  std::vector<std::vector<std::complex<double>>> e_theta;
  std::vector<std::vector<std::complex<double>>> e_phi;
};

struct FarFieldResult {
  ReadStatus status = ReadStatus::ok;
  std::string detail;
  std::vector<FarFieldGrid> grids;  // one per frequency
};

// Far field from the recorded box faces of a finished run, on the grid theta x phi.
FarFieldResult far_field(const std::filesystem::path& folder, const ModelPlan& plan,
                         const std::vector<double>& frequencies_hz,
                         const std::vector<double>& theta, const std::vector<double>& phi,
                         int threads);

// Radiated power (W) from the sphere integral of a grid covering theta 0..theta_max and all
// phi at a uniform step.
double radiated_power(const FarFieldGrid& grid);
// Peak directivity (linear) over the grid against the radiated power.
double peak_directivity(const FarFieldGrid& grid, double radiated_power_w);

// The cut phi0 (angle from -180 to 180 degrees) of a grid whose phi list holds phi0 and
// phi0 + 180 degrees; empty if it does not. Its figures: solvers/pattern/pattern.h.
pattern::PatternCut pattern_cut(const FarFieldGrid& grid, double phi0_deg);

}  // namespace fullwave
