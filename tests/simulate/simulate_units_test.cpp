// The parts of the simulation that need no engine run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "simulate/simulate.h"
#include "simulate/te11_mode.h"

namespace {

using namespace simulate;

TEST(MeshLines, KeepFixedLinesLimitStepAndGrowSmoothly) {
  // The gap from 1.0 to 40 cannot be cut straight into steps of 2: next to the fixed step of 0.5
  // that is a ratio of 4, so extra lines must widen gradually from 1.0 outwards.
  const std::vector<double> lines = smooth_mesh_lines({0, 0.5, 1.0, 40}, 2.0, 1.4, 0.05);
  for (double fixed : {0.0, 0.5, 1.0, 40.0})
    EXPECT_NE(std::find(lines.begin(), lines.end(), fixed), lines.end()) << fixed;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const double step = lines[i] - lines[i - 1];
    EXPECT_LE(step, 2.0 + 1e-9);
    if (i > 1) {
      const double previous = lines[i - 1] - lines[i - 2];
      // Larger over smaller holds growing and shrinking steps to the same bound, 1.4 with a tenth
      // of slack, 1.54. A repeated line gives a zero step, and the division then fails the check.
      EXPECT_LE(std::max(step, previous) / std::min(step, previous), 1.4 * 1.1) << i;
    }
  }
}

TEST(MeshLines, MergeLinesCloserThanTheLimit) {
  const std::vector<double> lines = smooth_mesh_lines({0, 1.0, 1.02, 2}, 2.0, 1.4, 0.05);
  // 1.0 and 1.02 lie 0.02 apart, under the 0.05 limit, so their mean replaces both. The gaps left,
  // 1.01 and 0.99, are below the largest step of 2.0, so no line is added.
  EXPECT_EQ(lines, (std::vector<double>{0, 1.01, 2}));
}

TEST(Cutoff, Te11CutoffOfAGuide) {
  // fc = 1.8412 c / (2 pi a): 8.785 GHz for a = 10 mm.
  EXPECT_NEAR(te11_cutoff_hz(10.0) / 1e9, 8.7849, 1e-4);
}

TEST(Plan, RefusesABandBelowCutoffAndNamesBothFrequencies) {
  BodyOfRevolution body;
  // The outline runs as (z, r) points in mm: a wall 1 mm thick around a bore of radius 10. The
  // guide radius and feed position below must agree with it.
  body.metal = {{-20, 10}, {0, 10}, {0, 11}, {-20, 11}};
  body.waveguide_radius_mm = 10;
  body.feed_z_mm = -20;
  ModelOptions options;
  // Only the lower edge is under the 8.7849 GHz cutoff; a band that is partly above it is still
  // refused.
  options.band_min_hz = 8e9;
  options.band_max_hz = 12e9;
  const PlanResult result = plan_model(body, options);
  EXPECT_EQ(result.status, PlanStatus::below_cutoff);
  EXPECT_NE(result.detail.find("8.000000 GHz"), std::string::npos) << result.detail;
  EXPECT_NE(result.detail.find("8.7849"), std::string::npos) << result.detail;
}

TEST(Plan, QuarterModelHasTheTe11SymmetryWallsAndAThickerFeedLayer) {
  BodyOfRevolution body;
  body.metal = {{-20, 10}, {0, 10}, {0, 11}, {-20, 11}};
  body.waveguide_radius_mm = 10;
  body.feed_z_mm = -20;
  body.aperture_radius_mm = 10;
  ModelOptions options;
  options.band_min_hz = 10e9;
  options.band_max_hz = 12e9;
  const PlanResult result = plan_model(body, options);
  ASSERT_EQ(result.status, PlanStatus::ok) << result.detail;
  // Entries 0, 2 and 4 are the low x, y and z sides in openEMS's order. An electric wall across x
  // and a magnetic one across y suit a TE11 field polarised along x.
  EXPECT_EQ(result.plan.boundary[0], "PEC");
  EXPECT_EQ(result.plan.boundary[2], "PMC");
  EXPECT_EQ(result.plan.boundary[4], "PML_16");
  EXPECT_FALSE(result.plan.far_field_faces[4]);
  const std::string xml = model_xml(result.plan);
  // An energy ratio of 1e-30 is -300 dB, out of practical reach, so the run's length rests on the
  // timestep count, which must be the plan's own.
  EXPECT_NE(xml.find("endCriteria=\"1e-30\""), std::string::npos);
  EXPECT_NE(xml.find("NumberOfTimesteps=\"" + std::to_string(result.plan.timesteps) + "\""),
            std::string::npos);
}

TEST(Size, RefusesAModelLargerThanTheMachineWithTheFigures) {
  SizeEstimate size;
  size.cells = 400'000'000;
  size.memory_bytes = 44e9;
  EXPECT_EQ(memory_refusal(size, 48e9), "");
  // Without a limit passed in, the same 44e9 bytes must be refused. Sizes are printed in binary
  // units: 44e9 / 2^30 = 40.98, shown as 41.0.
  const std::string refusal = memory_refusal(size);
  EXPECT_NE(refusal.find("41.0 GiB"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("400000000 cells"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("24.0 GiB"), std::string::npos) << refusal;
}

TEST(EngineLog, ReadsProgressAndErrors) {
  EngineProgress progress;
  EXPECT_TRUE(parse_progress_line(
      "[@        4s] Timestep:         1312 || Speed:   20.5 MC/s (4.878e-03 s/TS) || Energy: "
      "~2.14e-11 (-73.41dB)",
      progress));
  EXPECT_EQ(progress.timestep, 1312u);
  EXPECT_DOUBLE_EQ(progress.elapsed_s, 4.0);
  EXPECT_DOUBLE_EQ(progress.energy_db, -73.41);
  EXPECT_FALSE(
      parse_progress_line("Create FDTD operator (compressed SSE + multi-threading)", progress));
  // The whole matching line comes back without its newline; a log holding only warnings gives an
  // empty string.
  EXPECT_EQ(first_error_line("ok\nopenEMS: Error File-Loading failed!!! File: x\nmore\n"),
            "openEMS: Error File-Loading failed!!! File: x");
  EXPECT_EQ(first_error_line("Warning: something\n"), "");
}

TEST(Engine, MissingExecutableIsAnError) {
  RunRequest request;
  request.folder = std::filesystem::temp_directory_path();
  request.engine = "/nonexistent/openEMS";
  EXPECT_EQ(run_engine(request).status, RunStatus::engine_missing);
}

// The engine exits 0 when it cannot load a model; its log says so.
TEST(Engine, ErrorInTheLogIsAnError) {
  const auto folder = std::filesystem::temp_directory_path() / "corrhorn_engine_error";
  std::filesystem::create_directories(folder);
  RunRequest request;
  request.folder = folder;
  // No such file is put in the folder, and the engine path keeps its default, so this test needs
  // an engine that starts.
  request.model_file = "absent.xml";
  const RunResult result = run_engine(request);
  EXPECT_EQ(result.status, RunStatus::error_in_log) << result.detail;
}

// The closed form of the TE11 mode's norm against a midpoint sum over the cross-section.
TEST(Port, Te11NormAgainstQuadrature) {
  const double radius = 1.0;
  const int n = 800;
  const double h = 2 * radius / n;
  double sum = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // The sum covers the enclosing square, so it relies on a zero field outside the circle: the
      // first point, (-0.99875, -0.99875), is at radius 1.41.
      const TransverseVector e =
          te11_electric(radius, -radius + (i + 0.5) * h, -radius + (j + 0.5) * h);
      sum += (e.x * e.x + e.y * e.y) * h * h;
    }
  EXPECT_NEAR(te11_norm(radius), sum, 2e-3 * sum);
}

// An x-directed Hertzian dipole: E_theta = cos(theta) cos(phi), E_phi = -sin(phi);
// directivity 1.5, E-plane half-power width 90 degrees, H-plane never falls.
TEST(Pattern, HertzianDipoleClosedForm) {
  FarFieldGrid grid;
  for (int t = 0; t <= 180; ++t) grid.theta.push_back(t * std::numbers::pi / 180);
  // Phi stops at 355 degrees, since 360 would count the direction of 0 twice in the power
  // integral.
  for (int p = 0; p < 72; ++p) grid.phi.push_back(p * 5 * std::numbers::pi / 180);
  for (double theta : grid.theta) {
    grid.e_theta.emplace_back();
    grid.e_phi.emplace_back();
    for (double phi : grid.phi) {
      grid.e_theta.back().push_back(std::cos(theta) * std::cos(phi));
      grid.e_phi.back().push_back(-std::sin(phi));
    }
  }
  // The field's scale cancels: 4 pi times the peak of 1, over the integral 8 pi / 3, is 1.5.
  EXPECT_NEAR(peak_directivity(grid, radiated_power(grid)), 1.5, 1e-3);
  const pattern::PatternCut e_plane = pattern_cut(grid, 0);
  // 3.0103 dB is exactly half power: cos(theta) falls to 0.7071 at 45 degrees on each side.
  EXPECT_NEAR(pattern::beamwidth(e_plane, 3.0103), 90.0, 0.1);
  // At phi = 90 the magnitude stays 1, so there is no crossing to measure and the width must be
  // NaN.
  EXPECT_TRUE(std::isnan(pattern::beamwidth(pattern_cut(grid, 90), 3)));
  EXPECT_LT(pattern::peak_cross_polar_db(e_plane), -100);
}

}  // namespace
