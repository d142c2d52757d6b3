// The parts of the simulation that need no engine run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "solvers/fullwave/engine.h"
#include "solvers/fullwave/far_field.h"
#include "solvers/fullwave/field_dump.h"
#include "solvers/fullwave/mesh_lines.h"
#include "solvers/fullwave/metal_boxes.h"
#include "solvers/fullwave/model_plan.h"
#include "solvers/fullwave/model_xml.h"
#include "solvers/fullwave/size_estimate.h"
#include "solvers/fullwave/te11_mode.h"

namespace {

using namespace fullwave;

TEST(MeshLines, KeepFixedLinesLimitStepAndGrowSmoothly) {
  const std::vector<double> lines = smooth_mesh_lines({0, 0.5, 1.0, 40}, 2.0, 1.4, 0.05);
  for (double fixed : {0.0, 0.5, 1.0, 40.0})
    EXPECT_NE(std::find(lines.begin(), lines.end(), fixed), lines.end()) << fixed;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const double step = lines[i] - lines[i - 1];
    EXPECT_LE(step, 2.0 + 1e-9);
    if (i > 1) {
      const double previous = lines[i - 1] - lines[i - 2];
      EXPECT_LE(std::max(step, previous) / std::min(step, previous), 1.4 * 1.1) << i;
    }
  }
}

TEST(MeshLines, MergeLinesCloserThanTheLimit) {
  const std::vector<double> lines = smooth_mesh_lines({0, 1.0, 1.02, 2}, 2.0, 1.4, 0.05);
  EXPECT_EQ(lines, (std::vector<double>{0, 1.01, 2}));
}

TEST(Cutoff, Te11CutoffOfAGuide) {
  // fc = 1.8412 c / (2 pi a): 8.785 GHz for a = 10 mm.
  EXPECT_NEAR(te11_cutoff_hz(10.0) / 1e9, 8.7849, 1e-4);
}

// A plain guide of the given radius from z = -20 mm to its open end at z = 0, its wall 1 mm thick.
BodyOfRevolution plain_guide(double radius_mm) {
  BodyOfRevolution body;
  body.metal = {{-20, radius_mm}, {0, radius_mm}, {0, radius_mm + 1}, {-20, radius_mm + 1}};
  body.waveguide_radius_mm = radius_mm;
  body.feed_z_mm = -20;
  body.aperture_radius_mm = radius_mm;
  return body;
}

TEST(Plan, RefusesABandBelowCutoffAndNamesBothFrequencies) {
  const BodyOfRevolution body = plain_guide(10);
  ModelOptions options;
  options.band_min_hz = 8e9;
  options.band_max_hz = 12e9;
  const PlanResult result = plan_model(body, options);
  EXPECT_EQ(result.status, PlanStatus::below_cutoff);
  EXPECT_NE(result.detail.find("8.000000 GHz"), std::string::npos) << result.detail;
  EXPECT_NE(result.detail.find("8.7849"), std::string::npos) << result.detail;
}

// A band no mesh could take is refused at once, before a line is made: an infinite top, and a top
// whose mesh would need far more memory than the machine has (at 2e18 Hz a cell is 1.5e-8 mm).
TEST(Plan, RefusesAnUnmeshableBandAtOnce) {
  struct Case {
    double band_max_hz;
    Grid grid;
    PlanStatus status;
    const char* said;
  };
  const Case cases[] = {
      {INFINITY, Grid::cylindrical, PlanStatus::bad_band, "band "},
      {2e18, Grid::cylindrical, PlanStatus::too_large, "24.0 GiB of this machine"},
      {2e18, Grid::cartesian, PlanStatus::too_large, " cells, about "}};
  for (const Case& c : cases) {
    ModelOptions options;
    options.grid = c.grid;
    options.band_min_hz = 10e9;
    options.band_max_hz = c.band_max_hz;
    const auto start = std::chrono::steady_clock::now();
    const PlanResult result = plan_model(plain_guide(10), options);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    EXPECT_EQ(result.status, c.status) << c.band_max_hz;
    EXPECT_NE(result.detail.find(c.said), std::string::npos) << result.detail;
  }
}

TEST(Plan, QuarterModelHasTheTe11SymmetryWallsAndAThickerFeedLayer) {
  const BodyOfRevolution body = plain_guide(10);
  ModelOptions options;
  options.grid = Grid::cartesian;
  options.band_min_hz = 10e9;
  options.band_max_hz = 12e9;
  const PlanResult result = plan_model(body, options);
  ASSERT_EQ(result.status, PlanStatus::ok) << result.detail;
  EXPECT_EQ(result.plan.boundary[Face::x_min], "PEC");
  EXPECT_EQ(result.plan.boundary[Face::y_min], "PMC");
  EXPECT_EQ(result.plan.boundary[Face::z_min], "PML_16");
  EXPECT_FALSE(result.plan.far_field_faces[Face::z_min]);
  const std::string xml = model_xml(result.plan);
  EXPECT_NE(xml.find("endCriteria=\"1e-30\""), std::string::npos);
  EXPECT_NE(xml.find("NumberOfTimesteps=\"" + std::to_string(result.plan.timesteps) + "\""),
            std::string::npos);
  EXPECT_FALSE(result.plan.timesteps_given);
  // Well-formed: no attribute value holds a bare '<' (the port's mode functions compare rho).
  for (std::size_t open = xml.find("=\""); open != std::string::npos;
       open = xml.find("=\"", open + 1)) {
    const std::size_t close = xml.find('"', open + 2);
    ASSERT_NE(close, std::string::npos);
    EXPECT_EQ(xml.substr(open, close - open).find('<'), std::string::npos)
        << xml.substr(open, close - open);
  }
  EXPECT_NE(xml.find("*(10>rho)"), std::string::npos);

  options.timesteps = 12345;
  const PlanResult asked = plan_model(body, options);
  EXPECT_EQ(asked.plan.timesteps, 12345u);
  EXPECT_TRUE(asked.plan.timesteps_given);
  EXPECT_NE(model_xml(asked.plan).find("NumberOfTimesteps=\"12345\""), std::string::npos);
}

// A guide of radius 10 mm with `sections` slots 0.2 mm wide and 7.5 mm deep behind ridges 0.1 mm
// thick, from z = 0 on: many more fixed lines than the mesh's largest step would place.
BodyOfRevolution corrugated_guide(int sections) {
  BodyOfRevolution body = plain_guide(10);
  const double a = 10, depth = 7.5, slot = 0.2, pitch = 0.3;
  body.metal = {{-20, a}, {0, a}};
  for (int k = 0; k < sections; ++k) {
    const double z = k * pitch;
    body.metal.insert(body.metal.end(),
                      {{z, a + depth}, {z + slot, a + depth}, {z + slot, a}, {z + pitch, a}});
  }
  const double end = sections * pitch;
  body.metal.insert(body.metal.end(), {{end, a + depth + 1}, {-20, a + depth + 1}});
  body.throat_z_mm = 0;
  body.aperture_z_mm = end;
  return body;
}

// The plan and the model of a horn grow with its sections, not with their square: four times the
// sections take well under eight times as long (a quadratic step takes sixteen).
TEST(Plan, WorkGrowsLinearlyWithTheSections) {
  ModelOptions options;
  options.band_min_hz = 10e9;
  options.band_max_hz = 12e9;
  const auto seconds = [&options](int sections) {
    const BodyOfRevolution body = corrugated_guide(sections);
    double best = INFINITY;
    for (int run = 0; run < 3; ++run) {
      const auto start = std::chrono::steady_clock::now();
      const PlanResult result = plan_model(body, options);
      EXPECT_EQ(result.status, PlanStatus::ok) << result.detail;
      EXPECT_GT(result.plan.lines[2].size(), 2u * static_cast<std::size_t>(sections));
      EXPECT_FALSE(model_xml(result.plan).empty());
      best = std::min(
          best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  };
  const double few = seconds(500);
  const double many = seconds(2000);
  EXPECT_LT(many, 8 * few) << few << " s for 500 sections, " << many << " s for 2000";
}

// The cylindrical grid: a closed turn of angles, the absorbing layers on the outer radius and
// the two ends, a far-field cylinder of mantle and top, and metal boxes whose every face lies
// on a mesh line (within the metal's growth), so that nothing is staircased.
TEST(Plan, CylindricalGridPutsEveryMetalFaceOnAMeshLine) {
  BodyOfRevolution body = plain_guide(10);
  body.metal = {{-20, 10}, {0, 10}, {0, 15}, {-5, 15}, {-5, 11}, {-20, 11}};  // a flange step
  ModelOptions options;
  options.band_min_hz = 10e9;
  options.band_max_hz = 12e9;
  options.pattern_frequencies_hz = {11e9};
  const PlanResult result = plan_model(body, options);
  ASSERT_EQ(result.status, PlanStatus::ok) << result.detail;
  const ModelPlan& plan = result.plan;
  EXPECT_EQ(plan.grid, Grid::cylindrical);
  EXPECT_DOUBLE_EQ(plan.lines[1].front(), -std::numbers::pi);
  EXPECT_DOUBLE_EQ(plan.lines[1].back(), std::numbers::pi);
  EXPECT_EQ(plan.lines[1].size(), 17u);  // 16 cells on the normal mesh
  EXPECT_EQ(plan.boundary[Face::x_max], "PML_8");
  EXPECT_EQ(plan.boundary[Face::z_min], "PML_16");
  const PerFace<bool> faces({false, true, false, false, false, true});
  for (Face face : all_faces)
    EXPECT_EQ(plan.far_field_faces[face], faces[face]) << static_cast<int>(face);

  const auto near_line = [](const std::vector<double>& lines, double v) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](double l) { return std::abs(l - v) <= 0.001 + 1e-9; });
  };
  std::size_t boxes = 0;
  for (const auto& polygon : plan.metal)
    for (const Box& box : metal_boxes(polygon, plan.lines[2])) {
      ++boxes;
      for (double r : {box.lo[0], box.hi[0]})
        EXPECT_TRUE(near_line(plan.lines[0], r) || r > plan.lines[0].back()) << r;
      for (double z : {box.lo[2], box.hi[2]}) EXPECT_TRUE(near_line(plan.lines[2], z)) << z;
    }
  // The guide wall behind the step, the step, and the feed guide's continuation.
  EXPECT_EQ(boxes, 3u);

  const std::string xml = model_xml(plan);
  EXPECT_NE(xml.find("CylinderCoords=\"1\""), std::string::npos);
  EXPECT_NE(xml.find("<ContinuousStructure CoordSystem=\"1\">"), std::string::npos);
  EXPECT_EQ(xml.find("RotPoly"), std::string::npos);
  EXPECT_NE(xml.find("nf2ff_E_xp"), std::string::npos);
  EXPECT_EQ(xml.find("nf2ff_E_yp"), std::string::npos);
}

// A polygon with a sloped edge: one box per z interval over the radii at its middle, merged
// upwards where the radii repeat.
TEST(MetalBoxes, SampleThePolygonAtEachIntervalsMiddle) {
  const std::vector<AxialPoint> wedge = {{0, 10}, {4, 10}, {4, 14}, {2, 12}, {0, 12}};
  const std::vector<Box> boxes = metal_boxes(wedge, {-1, 0, 1, 2, 3, 4, 5});
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_DOUBLE_EQ(boxes[0].lo[2], 0);  // z 0 to 2: r 10 to 12
  EXPECT_DOUBLE_EQ(boxes[0].hi[2], 2);
  EXPECT_DOUBLE_EQ(boxes[0].hi[0], 12);
  EXPECT_DOUBLE_EQ(boxes[1].hi[0], 12.5);  // the slope at z = 2.5
  EXPECT_DOUBLE_EQ(boxes[2].hi[0], 13.5);  // and at z = 3.5
  for (const Box& b : boxes) {
    EXPECT_DOUBLE_EQ(b.lo[0], 10);
    EXPECT_DOUBLE_EQ(b.lo[1], -std::numbers::pi);
    EXPECT_DOUBLE_EQ(b.hi[1], std::numbers::pi);
  }
}

// Trigonometric interpolation is exact for fields of fewer harmonics than half the samples:
// the TE11 fields' cos and sin of the angle, with a constant and a third harmonic as well.
TEST(FieldDump, ResampledAroundTheTurnExactlyForFewHarmonics) {
  const auto field = [](double a) {
    return std::complex<double>(2 * std::cos(a) - 0.3 + 0.1 * std::cos(3 * a), 0.5 * std::sin(a));
  };
  FieldDump dump;
  dump.cylindrical = true;
  dump.lines[0] = {0.5};
  dump.lines[2] = {0.0};
  for (int n = 0; n < 16; ++n)
    dump.lines[1].push_back(-std::numbers::pi + n * std::numbers::pi / 8);
  dump.frequencies_hz = {1e9};
  dump.values.resize(1);
  for (int c = 0; c < 3; ++c)
    for (double a : dump.lines[1]) dump.values[0].push_back(field(a) * (c + 1.0));
  const FieldDump fine = resampled_around(dump, 50);
  ASSERT_EQ(fine.lines[1].size(), 50u);
  for (int c = 0; c < 3; ++c)
    for (std::size_t m = 0; m < 50; ++m)
      EXPECT_LT(std::abs(fine.at(0, c, 0, m, 0) - field(fine.lines[1][m]) * (c + 1.0)), 1e-12);
  EXPECT_EQ(resampled_around(dump, 8).lines[1].size(), 16u);  // never fewer samples
}

// With fewer cells across the feed the staircased guide's TE11 cutoff moves into the band and
// the coarse model's energy never settles (it stayed 8 dB below its peak).
TEST(Plan, EveryMeshHasEightCellsAcrossTheInputWaveguide) {
  const BodyOfRevolution body = plain_guide(11);
  ModelOptions options;
  options.band_min_hz = 8.5e9;
  options.band_max_hz = 11.5e9;
  for (MeshQuality mesh :
       {MeshQuality::coarse, MeshQuality::normal, MeshQuality::fine, MeshQuality::extra_fine}) {
    options.mesh = mesh;
    const PlanResult result = plan_model(body, options);
    ASSERT_EQ(result.status, PlanStatus::ok) << result.detail;
    const auto& x = result.plan.lines[0];
    const auto inside = std::count_if(x.begin(), x.end(), [](double v) { return v < 11 - 1e-9; });
    EXPECT_GE(inside, 8) << static_cast<int>(mesh);
    for (std::size_t n = 1; n < x.size() && x[n] <= 11; ++n)
      EXPECT_LE(x[n] - x[n - 1], 11.0 / 8 + 1e-9) << static_cast<int>(mesh);
  }
}

// An exponential ring-down, -0.002 dB a step after the pulse, reported at uneven steps.
TEST(EnergyDecay, StepsToReachALevelFromTheRateOfDecay) {
  std::vector<EngineProgress> reports;
  for (std::uint64_t step : {300, 1100, 2450, 3900, 5020, 6610, 8001})
    reports.push_back({step, 0, step < 1000 ? 0.0 : -0.002 * static_cast<double>(step), 0});
  EXPECT_EQ(steps_to_reach(reports, -40), 20000u);
  EXPECT_EQ(steps_to_reach(reports, -45.3), 23000u);  // 22650, rounded up
  EXPECT_EQ(steps_to_reach(reports, -10), 8001u);     // reached already
  for (EngineProgress& report : reports) report.energy_db = -20;
  EXPECT_EQ(steps_to_reach(reports, -40), 0u);  // not decaying
  EXPECT_EQ(steps_to_reach({}, -40), 0u);
}

TEST(Size, RefusesAModelLargerThanTheMachineWithTheFigures) {
  SizeEstimate size;
  size.cells = 400'000'000;
  size.memory_bytes = 44e9;
  const MemoryCheck fits = check_memory(size, 48e9);
  EXPECT_EQ(fits.status, MemoryStatus::ok);
  EXPECT_EQ(fits.detail, "");
  const MemoryCheck too_large = check_memory(size);
  EXPECT_EQ(too_large.status, MemoryStatus::too_large);
  const std::string& refusal = too_large.detail;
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
  // Past a minute the engine writes minutes and seconds, past an hour hours as well.
  for (const auto& [stamp, seconds] :
       {std::pair{"[@     1m08s]", 68.0}, {"[@  2h03m10s]", 7390.0}}) {
    EXPECT_TRUE(parse_progress_line(std::string(stamp) + " Timestep: 23232 || Energy: ~1.7e-14 "
                                                         "(-26.34dB)",
                                    progress));
    EXPECT_DOUBLE_EQ(progress.elapsed_s, seconds) << stamp;
  }
  EXPECT_FALSE(
      parse_progress_line("Create FDTD operator (compressed SSE + multi-threading)", progress));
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
  for (int p = 0; p < 72; ++p) grid.phi.push_back(p * 5 * std::numbers::pi / 180);
  for (double theta : grid.theta) {
    grid.e_theta.emplace_back();
    grid.e_phi.emplace_back();
    for (double phi : grid.phi) {
      grid.e_theta.back().push_back(std::cos(theta) * std::cos(phi));
      grid.e_phi.back().push_back(-std::sin(phi));
    }
  }
  EXPECT_NEAR(peak_directivity(grid, radiated_power(grid)), 1.5, 1e-3);
  const pattern::PatternCut e_plane = pattern_cut(grid, 0);
  EXPECT_NEAR(pattern::beamwidth(e_plane, 3.0103), 90.0, 0.1);
  EXPECT_TRUE(std::isnan(pattern::beamwidth(pattern_cut(grid, 90), 3)));
  EXPECT_LT(pattern::peak_cross_polar_db(e_plane), -100);
}

}  // namespace
