// An open-ended circular waveguide in an endless metal plane, simulated by the engine on a
// coarse mesh on the cylindrical grid and in the full and the quarter Cartesian model, against
// the single-mode aperture solution, against conservation of energy and against each other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <string>

#include "common/physics/constants.h"
#include "solvers/fullwave/engine.h"
#include "solvers/fullwave/far_field.h"
#include "solvers/fullwave/model_plan.h"
#include "solvers/fullwave/model_xml.h"
#include "solvers/fullwave/port.h"
#include "solvers/modes/radiation.h"
#include "support/flanged_waveguide_reference.h"

namespace {

namespace fs = std::filesystem;
using namespace fullwave;

constexpr double radius_mm = 13.12;  // ka = 2.75 at 10 GHz
constexpr double pattern_hz = 10e9;

struct EngineRun {
  ModelPlan plan;
  RunResult result;
  std::vector<PortSample> port;
  FarFieldGrid grid;
};

struct Model {
  const char* name;
  Grid grid;
  Symmetry symmetry;
};
void PrintTo(const Model& model, std::ostream* out) { *out << model.name; }

constexpr Model cylindrical{"Cylindrical", Grid::cylindrical, Symmetry::full};
constexpr Model cartesian_full{"Full", Grid::cartesian, Symmetry::full};
constexpr Model cartesian_quarter{"Quarter", Grid::cartesian, Symmetry::quarter};

EngineRun run_open_waveguide(const Model& model) {
  EngineRun r;
  BodyOfRevolution body;
  body.metal = {{-60, radius_mm}, {0, radius_mm}, {0, radius_mm + 1}, {-60, radius_mm + 1}};
  body.waveguide_radius_mm = radius_mm;
  body.feed_z_mm = -60;
  body.throat_z_mm = 0;
  body.aperture_z_mm = 0;
  body.aperture_radius_mm = radius_mm;
  body.design_frequency_hz = pattern_hz;
  body.ground_plane = true;
  ModelOptions options;
  options.band_min_hz = 8.5e9;
  options.band_max_hz = 11.5e9;
  options.pattern_frequencies_hz = {pattern_hz};
  options.mesh = MeshQuality::coarse;
  options.grid = model.grid;
  options.symmetry = model.symmetry;
  options.port_frequencies = 7;
  options.clearance_wavelengths = 0.5;
  const PlanResult planned = plan_model(body, options);
  EXPECT_EQ(planned.status, PlanStatus::ok) << planned.detail;
  r.plan = planned.plan;
  // Per process: CTest runs the tests of this file side by side.
  const fs::path folder =
      fs::temp_directory_path() /
      ("corrhorn_open_waveguide_" + std::string(model.name) + '_' + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "model.xml") << model_xml(r.plan);
  RunRequest request;
  request.folder = folder;
  request.threads = 2;
  request.timesteps = r.plan.timesteps;
  r.result = run_engine(request);
  if (r.result.status != RunStatus::ok) return r;
  const PortResult port = port_response(folder, r.plan);
  EXPECT_EQ(port.status, ReadStatus::ok) << port.detail;
  for (const PortSample& sample : port.samples)
    for (double f : {9e9, 9.5e9, 10e9, 10.5e9, 11e9, 11.5e9})
      if (std::abs(sample.frequency_hz - f) < 1) r.port.push_back(sample);
  std::vector<double> theta;
  std::vector<double> phi;
  for (int t = 0; t <= 30; ++t) theta.push_back(t * 3 * std::numbers::pi / 180);
  for (int p = 0; p < 36; ++p) phi.push_back(p * 10 * std::numbers::pi / 180);
  const FarFieldResult far = far_field(folder, r.plan, {pattern_hz}, theta, phi, 2);
  EXPECT_EQ(far.status, ReadStatus::ok) << far.detail;
  if (!far.grids.empty()) r.grid = far.grids.front();
  return r;
}

// One run of each model shared by the tests of a process, made only when a test asks for it:
// the engine is the costly part.
const EngineRun& open_waveguide(const Model& model) {
  static std::map<std::string, EngineRun> runs;
  auto found = runs.find(model.name);
  if (found == runs.end()) found = runs.emplace(model.name, run_open_waveguide(model)).first;
  return found->second;
}

double directivity_dbi(const EngineRun& run) {
  return 10 * std::log10(peak_directivity(run.grid, radiated_power(run.grid)));
}

double ka(double frequency_hz) {
  return 2 * std::numbers::pi * frequency_hz / physics::speed_of_light * radius_mm * 1e-3;
}

class OpenWaveguide : public testing::TestWithParam<Model> {};

// Each model's run, checked three ways.
TEST_P(OpenWaveguide, AgainstTheApertureSolutionAndEnergy) {
  const EngineRun& run = open_waveguide(GetParam());
  ASSERT_EQ(run.result.status, RunStatus::ok) << run.result.detail;
  ASSERT_EQ(run.port.size(), 6u);
  ASSERT_FALSE(run.grid.theta.empty());

  // Reflection: its magnitude is the same at the aperture and at the probe plane (lossless
  // guide). The single-mode solution leaves out the higher modes the aperture excites: near
  // ka = 2.5 it overstates |S11| by nearly 0.02 (the normal mesh gives 0.052 at 9 GHz against
  // its 0.069, the coarse 0.047); the coarse staircased guide adds up to 0.005.
  for (const PortSample& sample : run.port) {
    const double reference =
        std::abs(test_reference::flanged_te11_reflection(ka(sample.frequency_hz)));
    EXPECT_NEAR(std::abs(sample.s11), reference, 0.025) << sample.frequency_hz / 1e9 << " GHz";
  }

  // Directivity of the TE11 aperture field in a ground plane (8.95 dBi at ka = 2.75); the
  // higher-order modes at the aperture and the coarse mesh allow 0.4 dB.
  const double power = radiated_power(run.grid);
  const double reference_dbi =
      10 * std::log10(test_reference::flanged_te11_directivity(ka(pattern_hz)));
  EXPECT_NEAR(directivity_dbi(run), reference_dbi, 0.4);

  // Energy, perfect metal: the same power crosses both of the port's magnetic planes, and what
  // the port accepts leaves through the far-field box.
  for (const PortSample& sample : run.port)
    EXPECT_NEAR(sample.plane_power_w[1] / sample.plane_power_w[0], 1.0, 0.01)
        << sample.frequency_hz / 1e9 << " GHz";
  const PortSample& port = run.port[2];
  ASSERT_EQ(port.frequency_hz, pattern_hz);
  EXPECT_NEAR(power / port.accepted_power_w, 1.0, 0.05)
      << "radiated " << power << " accepted " << port.accepted_power_w << " planes "
      << port.plane_power_w[0] << ' ' << port.plane_power_w[1] << " from the mode "
      << port.mode_power_w;
}

// On the cylindrical grid the guide is the drawn one: its reflection meets the multimode
// solution of the flanged aperture (Bird's spectral-domain admittance, in the mode-matching
// library, 32 modes), which the single-mode one above only approaches. Coarse mesh, 9 to
// 11.5 GHz: |S11| 0.048, 0.038, 0.031, 0.024, 0.020, 0.022 against 0.055, 0.041, 0.032, 0.026,
// 0.022, 0.020 (single mode: 0.070, 0.053, 0.041, 0.031). The band's top fails when the pulse's
// spectrum folds back onto it in the engine's sampling (0.041 at 11.5 GHz).
TEST(OpenWaveguideCylindrical, AgainstTheMultimodeApertureSolution) {
  const EngineRun& run = open_waveguide(cylindrical);
  ASSERT_EQ(run.result.status, RunStatus::ok) << run.result.detail;
  ASSERT_EQ(run.port.size(), 6u);
  const double radius = radius_mm * 1e-3;
  const modes::Guide guide{0.0, radius};
  const std::vector<modes::Mode> guide_modes =
      modes::guide_modes(guide, modes::cutoff_limit(guide, 32));
  for (const PortSample& sample : run.port) {
    const double k = ka(sample.frequency_hz) / radius;
    const double reference = std::abs(
        modes::aperture_load(guide_modes, radius, k, modes::ApertureReflection::flanged)(0, 0));
    EXPECT_NEAR(std::abs(sample.s11), reference, 0.01) << sample.frequency_hz / 1e9 << " GHz";
  }
}

INSTANTIATE_TEST_SUITE_P(Models, OpenWaveguide,
                         testing::Values(cylindrical, cartesian_full, cartesian_quarter),
                         [](const auto& info) { return std::string(info.param.name); });

// The symmetry planes change nothing but the cost: the quarter model agrees with the full one
// within 0.2 dB in peak directivity and 1 dB in S11, and puts the same power through the port.
TEST(OpenWaveguideSymmetry, QuarterAgreesWithFull) {
  const EngineRun& full = open_waveguide(cartesian_full);
  const EngineRun& quarter = open_waveguide(cartesian_quarter);
  ASSERT_EQ(full.result.status, RunStatus::ok) << full.result.detail;
  ASSERT_EQ(quarter.result.status, RunStatus::ok) << quarter.result.detail;
  ASSERT_EQ(full.port.size(), quarter.port.size());
  for (std::size_t n = 0; n < full.port.size(); ++n) {
    const double full_db = 20 * std::log10(std::abs(full.port[n].s11));
    const double quarter_db = 20 * std::log10(std::abs(quarter.port[n].s11));
    ASSERT_GT(full_db, -30);
    EXPECT_NEAR(quarter_db, full_db, 1.0) << full.port[n].frequency_hz / 1e9 << " GHz";
    EXPECT_NEAR(quarter.port[n].accepted_power_w / full.port[n].accepted_power_w, 1.0, 0.05);
  }
  EXPECT_NEAR(directivity_dbi(quarter), directivity_dbi(full), 0.2);
}

}  // namespace
