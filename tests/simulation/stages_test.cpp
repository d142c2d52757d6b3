// corrhorn-simulate's stages without the engine: the README example's horn handed to the
// simulation, the band kept above the TE11 cutoff, the port planes of the model, the
// mode-matching solver's refusals, what the result files and lines say of each solver, the
// plots of a made-up run, the pattern files' names and the output folder's own files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "chart_files.h"
#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "simulation/band.h"
#include "simulation/model_summary.h"
#include "simulation/modes_solution.h"
#include "simulation/output_folder.h"
#include "simulation/progress_line.h"
#include "simulation/result_files.h"
#include "simulation/result_lines.h"
#include "simulation/result_plots.h"
#include "solvers/body_to_fullwave/body_to_fullwave.h"
#include "solvers/fullwave/model_plan.h"
#include "support/console_capture.h"

namespace {

using namespace simulation;

body::HornBody horn_of(const std::string& relative, double& design_hz) {
  const geometry_reader::LoadResult loaded =
      geometry_reader::load_file(std::string(SOURCE_DIR) + "/" + relative);
  EXPECT_EQ(loaded.status, geometry_reader::LoadStatus::ok) << loaded.detail;
  const body::BodyBuild built = body::build_body(loaded.evaluated.horn);
  EXPECT_TRUE(built.body.has_value());
  design_hz = loaded.evaluated.horn.frequency_hz.value_or(0);
  return built.body.value_or(body::HornBody{});
}

constexpr const char* readme_example = "tests/cases/example_console_mm/expected/files/horn.geo";

// The figures the file prints: in_waveg 1.10000E+01, rad_out 4.49689E+01, design_wl 2.99792E+01
// (mm), nslot 2, ridge 1, tan_flare 1.76327E-01; slot_w = (rad_out - in_waveg) / nslot - ridge
// and axis_len = (slot_w + ridge) / tan_flare, as its expressions say.
TEST(BodyOfRevolution, ReadmeExampleInMillimetres) {
  double design_hz = 0;
  const body::HornBody horn = horn_of(readme_example, design_hz);
  const fullwave::BodyOfRevolution b = body_to_fullwave::body_of_revolution(horn, design_hz);
  EXPECT_NEAR(b.waveguide_radius_mm, 11.0, 1e-9);
  EXPECT_NEAR(b.aperture_radius_mm, 44.9689, 1e-4);
  EXPECT_NEAR(b.aperture_z_mm, 0.0, 1e-9);
  EXPECT_NEAR(b.design_frequency_hz / 1e9, 299792458.0 / 29.9792 / 1e6, 1e-5);
  const double axis_len = ((44.9689 - 11.0) / 2 - 1.0 + 1.0) / 1.76327e-1;
  EXPECT_NEAR(b.throat_z_mm, -2 * axis_len, 1e-2);
  EXPECT_LT(b.feed_z_mm, b.throat_z_mm);
  ASSERT_EQ(b.metal.size(), horn.metal.size());
  const auto [lo, hi] = std::minmax_element(
      b.metal.begin(), b.metal.end(),
      [](const fullwave::AxialPoint& p, const fullwave::AxialPoint& q) { return p.r_mm < q.r_mm; });
  // The metal runs from the bore of the guide to the outer wall, ridge thick, at the aperture.
  EXPECT_NEAR(lo->r_mm, 11.0, 1e-9);
  EXPECT_NEAR(hi->r_mm, 44.9689 + 1.0, 1e-4);
}

// A file in centimetres gives the same millimetres.
TEST(BodyOfRevolution, ScalesTheFileUnit) {
  body::HornBody horn;
  horn.mm_per_unit = 10;
  horn.metal = {{-3, 1.1}, {0, 1.1}, {0, 1.2}, {-3, 1.2}};
  horn.waveguide_radius = 1.1;
  horn.feed_z = -3;
  horn.aperture_radius = 1.1;
  const fullwave::BodyOfRevolution b = body_to_fullwave::body_of_revolution(horn, 10e9);
  EXPECT_DOUBLE_EQ(b.waveguide_radius_mm, 11);
  EXPECT_DOUBLE_EQ(b.feed_z_mm, -30);
  EXPECT_DOUBLE_EQ(b.metal[2].r_mm, 12);
  EXPECT_DOUBLE_EQ(b.throat_z_mm, 0);  // no section: the guide runs to the aperture
}

struct BandCase {
  const char* name;
  double design_ghz;
  std::optional<std::pair<double, double>> requested_ghz;
  BandStatus status;
  double min_ghz;
  double max_ghz;
  const char* note_part;
};

void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }

class ChooseBand : public testing::TestWithParam<BandCase> {};

// Cutoff 7.9863 GHz: the TE11 cutoff of the 11 mm guide, 1.8412 c / (2 pi a).
TEST_P(ChooseBand, AgainstTheCutoff) {
  const BandCase& c = GetParam();
  const double cutoff = fullwave::te11_cutoff_hz(11.0);
  std::optional<std::pair<double, double>> requested;
  if (c.requested_ghz)
    requested = std::pair{c.requested_ghz->first * 1e9, c.requested_ghz->second * 1e9};
  const Band band = choose_band(c.design_ghz * 1e9, cutoff, requested);
  EXPECT_EQ(band.status, c.status);
  if (c.status == BandStatus::ok || c.status == BandStatus::raised) {
    EXPECT_NEAR(band.min_hz / 1e9, c.min_ghz, 1e-3);
    EXPECT_NEAR(band.max_hz / 1e9, c.max_ghz, 1e-9);
  }
  EXPECT_NE(band.note.find(c.note_part), std::string::npos) << band.note;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseBand,
    testing::Values(
        BandCase{"DefaultFifteenPerCent", 10, std::nullopt, BandStatus::ok, 8.5, 11.5, ""},
        BandCase{"Requested", 10, std::pair{9.0, 11.0}, BandStatus::ok, 9, 11, ""},
        // 1.03 x 7.9863 GHz.
        BandCase{"RaisedAboveCutoff", 10, std::pair{5.0, 11.0}, BandStatus::raised, 8.2259, 11,
                 "raised to 8.226 GHz, just above the TE11 cutoff 7.986 GHz"},
        BandCase{"DefaultRaised", 8.5, std::nullopt, BandStatus::raised, 8.2259, 9.775,
                 "lower edge 7.225 GHz"},
        BandCase{"DesignBelowCutoff", 7.5, std::nullopt, BandStatus::design_below_cutoff, 0, 0,
                 "design frequency 7.500 GHz is at or below the TE11 cutoff 7.986 GHz"},
        BandCase{"WhollyBelowCutoff", 10, std::pair{5.0, 7.0}, BandStatus::empty, 0, 0,
                 "lies below 8.226 GHz"},
        BandCase{"Reversed", 10, std::pair{11.0, 9.0}, BandStatus::empty, 0, 0,
                 "does not run upwards"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultPatternFrequencies, DesignAndEdges) {
  Band band;
  band.min_hz = 8.5e9;
  band.max_hz = 11.5e9;
  EXPECT_EQ(default_pattern_frequencies(10e9, band), (std::vector<double>{8.5e9, 10e9, 11.5e9}));
}

// The wide-flare horn's slot bottoms lie behind its throat, where the port's planes would go:
// the planes move past them and stay three mesh lines a step apart, as the port needs.
TEST(PreparedModel, PortPlanesEvenBehindSlotBottoms) {
  double design_hz = 0;
  const body::HornBody horn = horn_of("tests/horn/body/data/flare45_mm.geo", design_hz);
  const fullwave::BodyOfRevolution b = body_to_fullwave::body_of_revolution(horn, design_hz);
  fullwave::ModelOptions options;
  // The case whose engine run once failed on uneven planes.
  options.band_min_hz = 8.5e9;
  options.band_max_hz = 11.5e9;
  options.pattern_frequencies_hz = {10e9};
  options.mesh = fullwave::MeshQuality::coarse;
  const fullwave::PlanResult planned = fullwave::plan_model(b, options);
  ASSERT_EQ(planned.status, fullwave::PlanStatus::ok) << planned.detail;
  const fullwave::ModelPlan& plan = planned.plan;
  const std::vector<double>& z = plan.lines[2];
  const auto middle = std::find_if(
      z.begin(), z.end(), [&](double line) { return std::abs(line - plan.probe_z_mm) < 1e-9; });
  ASSERT_NE(middle, z.end());
  ASSERT_NE(middle, z.begin());
  ASSERT_NE(middle + 1, z.end());
  EXPECT_NEAR(*middle - *(middle - 1), plan.probe_spacing_mm, 1e-9);
  EXPECT_NEAR(*(middle + 1) - *middle, plan.probe_spacing_mm, 1e-9);
}

// The mode-matching solver's refusals as one sentence each.
TEST(SolveModes, RefusalsAreSentences) {
  double design_hz = 0;
  const body::HornBody readme = horn_of(readme_example, design_hz);
  // One section whose ridge tip (13 mm) lies beyond its bore (12 mm): no slot fits.
  body::HornBody bad_slot;
  bad_slot.mm_per_unit = 1;
  bad_slot.waveguide_radius = 11;
  bad_slot.feed_z = -60;
  bad_slot.sections.push_back({1, -40, 0, 11, 13, 12, -45, {}, {}});
  bad_slot.aperture_radius = 12;

  const ModesSolution outside = solve_modes(readme, {8.5e9, 11.5e9, {12e9}, 11});
  EXPECT_EQ(outside.simulation.status, SimulationStatus::refused);
  EXPECT_EQ(outside.simulation.detail, "pattern frequency 12.000000 GHz outside the band");
  EXPECT_TRUE(outside.simulation.s11.empty());

  const ModesSolution fault = solve_modes(bad_slot, {17e9, 18e9, {}, 11});
  EXPECT_EQ(fault.simulation.status, SimulationStatus::horn_refused);
  EXPECT_EQ(fault.simulation.detail,
            "the horn cannot be solved by mode matching: section 1's slot does not lie between "
            "the bores it joins");
}

// A horn whose matrices no memory could hold, 40,000 sections widening to 1.5 m, is refused with
// the memory it needs and the machine's, before any work.
TEST(SolveModes, RefusesAHornBeyondTheMemoryWithTheFigures) {
  body::HornBody huge;
  huge.mm_per_unit = 1;
  huge.waveguide_radius = 11;
  const int sections = 40000;
  huge.feed_z = -0.05 * sections - 20;
  double r = 11;
  for (int n = 1; n <= sections; ++n) {
    const double next = 11 + (1500.0 - 11) * n / sections;
    const double z = 0.05 * (n - 1 - sections);
    huge.sections.push_back({n, z, z + 0.05, r, r + 0.01, next, z - 7, {}, {}});
    r = next;
  }
  huge.aperture_z = 0;
  huge.aperture_radius = 1500;
  const ModesSolution solved = solve_modes(huge, {8.5e9, 11.5e9, {}, 11, {}, 2});
  EXPECT_EQ(solved.simulation.status, SimulationStatus::refused);
  const std::string& said = solved.simulation.detail;
  EXPECT_EQ(said.rfind("the mode-matching solution needs about ", 0), 0u) << said;
  EXPECT_NE(said.find(" GiB for 240 modes in the widest bore over 40000 junctions"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("more than the 24.0 GiB of this machine"), std::string::npos) << said;
}

// A mode-matching run's progress: nothing in its first two seconds; then plain lines ten seconds
// apart and the last one, or a bar redrawn in place and ended by finish().
TEST(ModesProgress, QuietAtFirstThenLinesOrABar) {
  const modes::Progress choosing{true, 90, 1, 3};
  // 200 points and no pattern, a tenth of a second each on one thread.
  const auto sweep = [](int done) {
    modes::Progress p{false, 90, done, 200};
    p.point_seconds = 0.1 * done;
    return p;
  };
  EXPECT_EQ(modes_progress_text(choosing, true),
            "choosing the mode count: 90 modes in the widest bore, check 1 of 3");
  EXPECT_EQ(modes_progress_text(sweep(50), false), "frequency 50 of 200 at 90 modes, 15 s left");
  EXPECT_EQ(modes_progress_text(sweep(50), true, 8),
            "[##......] 25 % frequency 50 of 200 at 90 modes, 15 s left");

  std::ostringstream plain;
  ModesProgressLine lines(plain, false);
  lines.report(choosing, 1.0);
  lines.report(sweep(0), 1.5);  // the sweep begins
  lines.report(sweep(10), 1.9);
  EXPECT_EQ(plain.str(), "");
  lines.report(sweep(20), 2.5);
  lines.report(sweep(100), 8.0);
  lines.report(sweep(150), 12.6);
  lines.report(sweep(200), 13.0);
  lines.finish();
  EXPECT_EQ(plain.str(),
            "frequency 20 of 200 at 90 modes, 18 s left\n"
            "frequency 150 of 200 at 90 modes, 5 s left\n"
            "frequency 200 of 200 at 90 modes, 0 s left\n");

  std::ostringstream drawn;
  ModesProgressLine bar(drawn, true);
  bar.report(sweep(0), 0.0);
  bar.report(sweep(200), 1.0);
  bar.finish();
  EXPECT_EQ(drawn.str(), "");  // a run under two seconds says nothing
  bar.report(sweep(100), 3.0);
  bar.report(sweep(101), 3.1);  // redrawn at most five times a second
  bar.finish();
  EXPECT_EQ(drawn.str(),
            "\r[###############...............] 50 % frequency 100 of 200 at 90 modes, 10 s "
            "left\x1b[K\n");
}

// The patterns come first and may cost a hundred points each (the horn's outside): the time left
// takes each kind at its own pace, shared by the threads, and is unknown until both have a pace.
// Two threads, three patterns of 10 s, 200 points of 0.1 s.
TEST(ModesProgress, TimeLeftTakesPatternsAndPointsEachAtItsOwnPace) {
  struct Case {
    int patterns_done, points_done;
    double done, seconds_left;
  };
  const Case cases[] = {
      {0, 0, 0.0, -1},               // nothing finished
      {2, 0, 2.0 / 203, -1},         // no point yet: the share of the frequencies
      {2, 10, 21.0 / 50, 29.0 / 2},  // one pattern and 190 points to come
      {3, 100, 40.0 / 50, 5.0},      // points only
      {3, 199, 49.9 / 50, 0.1},      // the last point, on one thread
  };
  for (const Case& c : cases) {
    modes::Progress p{false, 60, c.patterns_done + c.points_done, 203};
    p.patterns_total = 3;
    p.patterns_done = c.patterns_done;
    p.pattern_seconds = 10.0 * c.patterns_done;
    p.point_seconds = 0.1 * c.points_done;
    p.threads = 2;
    const SweepEstimate e = sweep_estimate(p);
    EXPECT_NEAR(e.done, c.done, 1e-12) << c.patterns_done << " " << c.points_done;
    EXPECT_NEAR(e.seconds_left, c.seconds_left, 1e-12) << c.patterns_done << " " << c.points_done;
  }
}

// Any long run's progress, timed as the mode-matching run's: quiet at first, then plain lines
// ten seconds apart and the last one, or a bar.
TEST(ProgressLine, QuietAtFirstThenLinesOrABar) {
  std::ostringstream plain;
  simulation::ProgressLine lines(plain, false);
  lines.report(0.1, "first", 1.0, false);
  lines.report(0.3, "second", 2.5, false);
  lines.report(0.5, "third", 8.0, false);
  lines.report(1.0, "last", 9.0, true);
  lines.finish();
  EXPECT_EQ(plain.str(), "second\nlast\n");

  std::ostringstream drawn;
  simulation::ProgressLine bar(drawn, true);
  bar.report(1.0, "done early", 1.0, true);
  EXPECT_EQ(drawn.str(), "");  // a run under two seconds says nothing
  bar.report(0.5, "half", 3.0, false);
  bar.finish();
  EXPECT_EQ(drawn.str(), "\r[###############...............] 50 % half\x1b[K\n");
}

struct ModelCase {
  const char* name;
  ModelSummary model;
  nlohmann::json json;
  std::string first_lines;
};

void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.name; }

class ResultReport : public testing::TestWithParam<ModelCase> {};

// summary.json's "model" and the first result lines come from the solver; the rest is shared.
TEST_P(ResultReport, SaysWhichSolver) {
  const ModelCase& c = GetParam();
  testsupport::TempDir dir;
  ModelSummary model = c.model;
  model.folder = dir.path();
  Simulation simulation;
  simulation.wall_seconds = 0.25;
  simulation.energy_reports = {{180, 0, -42, 0}};
  simulation.s11 = {{9e9, -12.5}, {10e9, -20.25}};
  ASSERT_EQ(write_result_files(model, simulation).status, ResultFilesStatus::ok);
  const nlohmann::json summary =
      nlohmann::json::parse(testsupport::read_file(dir.file("summary.json")));
  EXPECT_EQ(summary["model"], c.json);
  EXPECT_EQ(summary["s11"][1], (nlohmann::json{{"frequency_ghz", 10.0}, {"s11_db", -20.25}}));
  EXPECT_EQ(testsupport::read_file(dir.file("s11.csv")),
            "frequency_ghz,s11_db\n9.000000,-12.500\n10.000000,-20.250\n");
  std::ostringstream out;
  write_result_lines(out, model, simulation, 10e9);
  EXPECT_EQ(out.str().substr(0, c.first_lines.size()), c.first_lines);
  EXPECT_NE(out.str().find("\nS11 at 10.000 GHz: -20.25 dB; worst in 9.000 GHz to 10.000 GHz: "
                           "-12.50 dB at 9.000 GHz\n"),
            std::string::npos)
      << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Solvers, ResultReport,
    testing::Values(
        ModelCase{"Fdtd",
                  {{}, FdtdModel{1000, 200, "cartesian quarter", {10, 10, 10}}, {}},
                  {{"solver", "fdtd"},
                   {"grid", "cartesian quarter"},
                   {"cells", 1000},
                   {"timesteps", 200},
                   {"mesh_lines", {10, 10, 10}},
                   {"wall_seconds", 0.25},
                   {"last_energy_db", -42}},
                  "run: 1000 cells, 200 time steps, 0.2 s\n"},
        ModelCase{"Modes",
                  {{},
                   ModesModel{
                       49, true, {17, 49}, {9}, modes::ApertureReflection::flanged, true, 0, 31, 1},
                   {}},
                  {{"solver", "modes"},
                   {"modes_in_widest_bore", 49},
                   {"converged", true},
                   {"patterns_extrapolated_from", 31},
                   {"bore_modes", {17, 49}},
                   {"slot_modes", {9}},
                   {"aperture", "flanged"},
                   {"outside", true},
                   {"frequencies", 2},
                   {"s11_solved", 1},
                   {"s11_interpolation", 1e-4},
                   {"wall_seconds", 0.25}},
                  "model: mode matching, the input waveguide and 1 section, the aperture in a "
                  "metal plane, 49 modes in the widest bore (converged), the patterns extrapolated "
                  "from 31 and 49, radiating with the horn's outside\nrun: 2 frequencies, S11 "
                  "solved at 1 "
                  "and interpolated between them to 0.0001, 0.25 s\nS11"},
        ModelCase{"ModesNotConverged",
                  {{},
                   ModesModel{240,
                              false,
                              {90, 240},
                              {30},
                              modes::ApertureReflection::free_space,
                              false,
                              0,
                              0,
                              2},
                   {}},
                  {{"solver", "modes"},
                   {"modes_in_widest_bore", 240},
                   {"converged", false},
                   {"patterns_extrapolated_from", 0},
                   {"bore_modes", {90, 240}},
                   {"slot_modes", {30}},
                   {"aperture", "free-space"},
                   {"outside", false},
                   {"frequencies", 2},
                   {"s11_solved", 2},
                   {"s11_interpolation", 1e-4},
                   {"wall_seconds", 0.25}},
                  "model: mode matching, the input waveguide and 1 section, the aperture's modes "
                  "each meeting free space, 240 modes in the widest bore\nrun: 2 frequencies, 0.25 "
                  "s\nwarning: S11, the peak directivity and the beamwidths "
                  "still moved at 240 modes in the widest bore, the most tried: S11 and the "
                  "patterns are approximate\nS11"}),
    [](const auto& info) { return std::string(info.param.name); });

// A run that ended before its fields settled says so, and how many steps its decay asks for:
// 0.01 dB a step from -20 dB at step 2000 reaches -40 dB at step 4000.
TEST(ResultReport, UnsettledRunNamesTheTimeStepsItsDecayAsksFor) {
  Simulation simulation;
  simulation.energy_reports = {{1000, 0, -10, 0}, {1500, 0, -15, 0}, {2000, 0, -20, 0}};
  std::ostringstream out;
  write_result_lines(out, {{}, FdtdModel{1000, 2000}, {}}, simulation, 10e9);
  EXPECT_EQ(out.str(),
            "run: 1000 cells, 2000 time steps, 0.0 s\nwarning: the energy was still -20.0 dB at "
            "step 2000, the last report: the fields had not settled, so S11 and the patterns are "
            "approximate; at its rate of decay about 4000 time steps would bring it to -40 dB "
            "(--timesteps 4000)\nresults: \n");
}

// Mode matching notes --outside when the aperture's radius is under a wavelength at the lowest
// pattern frequency, as printed: 30 mm is 0.85 wavelengths at 8.5 GHz and 1.00 at 9.99 GHz.
TEST(ResultReport, NotesTheOutsideForAnApertureUnderAWavelength) {
  const std::string note =
      "note: the aperture's radius is 0.85 wavelengths at 8.500 GHz; below one the horn's outside "
      "and rim move the patterns by up to 2 dB, and --outside takes them in\n";
  struct Case {
    std::vector<double> pattern_ghz;
    bool outside;
    bool noted;
  };
  for (const Case& c : {Case{{10, 8.5, 11.5}, false, true}, Case{{10, 8.5}, true, false},
                        Case{{9.99, 11.5}, false, false}, Case{{}, false, false}}) {
    Simulation simulation;
    for (double ghz : c.pattern_ghz) {
      SimulatedPattern pattern;
      pattern.figures.frequency_hz = ghz * 1e9;
      simulation.patterns.push_back(pattern);
    }
    ModesModel modes{49, true, {17, 49}, {9}, modes::ApertureReflection::flanged, c.outside};
    modes.aperture_radius_m = 0.030;
    std::ostringstream out;
    write_result_lines(out, {{}, modes, {}}, simulation, 10e9);
    EXPECT_EQ(out.str().find(note) != std::string::npos, c.noted) << out.str();
    EXPECT_EQ(out.str().find("note:") != std::string::npos, c.noted) << out.str();
  }
}

// A made-up run of eleven S11 points and one pattern frequency: its plots, named as the CSV
// files, with the S11 curve drawn through every point.
TEST(ResultPlots, S11AndEachPatternFrequency) {
  Simulation simulation;
  for (int i = 0; i <= 10; ++i) simulation.s11.push_back({(9 + 0.2 * i) * 1e9, -15.0 - i % 3});
  pattern::PatternFigures figures;
  figures.frequency_hz = 10.5e9;
  figures.directivity_dbi = 20.1;
  for (pattern::PatternCut* cut : {&figures.e_plane, &figures.h_plane, &figures.diagonal})
    for (int angle = -180; angle <= 180; angle += 5) {
      cut->angle_deg.push_back(angle);
      cut->co_db.push_back(-12 * (angle / 20.0) * (angle / 20.0));
      cut->cross_db.push_back(cut == &figures.diagonal ? -30.0 : -INFINITY);
    }
  simulation.patterns = {{figures, NAN, {}, NAN}};
  const testsupport::TempDir dir;
  ASSERT_EQ(write_result_plots(dir.path(), simulation).status, plots::ChartStatus::ok);

  for (const char* name : {"s11", "pattern_10.5GHz"}) {
    const std::filesystem::path stem = std::filesystem::path(dir.path()) / name;
    const chartfiles::Svg svg = chartfiles::read_svg(stem.string() + ".svg");
    EXPECT_EQ(svg.error, "") << name;
    EXPECT_EQ(svg.root, "svg") << name;
    const chartfiles::Png png = chartfiles::read_png(stem.string() + ".png");
    EXPECT_TRUE(png.decoded) << name;
    EXPECT_EQ(png.header_width, 800u) << name;
  }
  const chartfiles::Svg s11 = chartfiles::read_svg(dir.file("s11.svg"));
  EXPECT_EQ(std::count_if(s11.strokes.begin(), s11.strokes.end(),
                          [](const chartfiles::Stroke& stroke) {
                            return stroke.lines.size() == 1 && stroke.lines[0].size() == 11;
                          }),
            1);

  const std::string missing = dir.file("missing");
  const plots::ChartWrite unwritten = write_result_plots(missing, simulation);
  EXPECT_EQ(unwritten.status, plots::ChartStatus::unwritable);
  EXPECT_EQ(unwritten.detail,
            missing + "/s11.svg: cannot write the file: No such file or directory");
}

// A made-up run of one pattern frequency and three band patterns, A = B = cos^2(theta) in front:
// the band's charts and the co-polar map, its upper half (theta past 90 degrees, nothing
// radiated) at the floor colour, its lower half brighter.
TEST(ResultPlots, BandChartsAndCopolarMap) {
  Simulation simulation;
  for (int i = 0; i <= 10; ++i) simulation.s11.push_back({(9 + 0.2 * i) * 1e9, -20.0});
  for (const double ghz : {9.0, 10.0, 11.0}) {
    SimulatedPattern p;
    p.figures.frequency_hz = ghz * 1e9;
    p.figures.directivity_dbi = 12;
    p.far_field.frequency_hz = ghz * 1e9;
    for (int n = 0; n <= 180; ++n) {
      const double theta = n * std::numbers::pi / 180;
      p.far_field.theta_rad.push_back(theta);
      const double c = std::cos(theta);
      p.far_field.a.push_back(n <= 90 ? c * c : 0.0);
      p.far_field.b.push_back(n <= 90 ? c * c : 0.0);
    }
    simulation.band_patterns.push_back(p);
  }
  simulation.patterns = {simulation.band_patterns[1]};
  const testsupport::TempDir dir;
  ASSERT_EQ(write_result_plots(dir.path(), simulation).status, plots::ChartStatus::ok);
  for (const std::string_view name : band_chart_stems) {
    const std::filesystem::path stem = std::filesystem::path(dir.path()) / name;
    EXPECT_EQ(chartfiles::read_svg(stem.string() + ".svg").error, "") << name;
    const chartfiles::Png png = chartfiles::read_png(stem.string() + ".png");
    EXPECT_TRUE(png.decoded) << name;
    EXPECT_EQ(png.header_width, 800u) << name;
    EXPECT_TRUE(written_here(std::string(name) + ".svg")) << name;
  }
  const chartfiles::Png map = chartfiles::read_png(dir.file("band_copolar_map.png"));
  // The back half of the frame: half of some 250000 pixels, less the colour bar's own.
  EXPECT_GT(map.pixels_near(
                {plots::scale_bottom.red, plots::scale_bottom.green, plots::scale_bottom.blue}),
            100000u);
  EXPECT_GT(map.pixels_near({plots::scale_top.red, plots::scale_top.green, plots::scale_top.blue}),
            2000u);
}

struct StemCase {
  const char* name;
  std::vector<double> frequencies_hz;
  std::vector<std::string> stems;
};

void PrintTo(const StemCase& c, std::ostream* out) { *out << c.name; }

class PatternStems : public testing::TestWithParam<StemCase> {};

// Pattern files are named to the megahertz, with more decimals only for frequencies that would
// otherwise share a name; every name is one the output folder knows as this program's.
TEST_P(PatternStems, DistinctFrequenciesNeverShareAName) {
  const StemCase& c = GetParam();
  const std::vector<std::string> stems = pattern_stems(c.frequencies_hz);
  EXPECT_EQ(stems, c.stems);
  for (const std::string& stem : stems)
    for (const char* extension : {".csv", ".svg", ".png"})
      EXPECT_TRUE(written_here(stem + extension)) << stem << extension;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternStems,
    testing::Values(
        // The design frequency c / 29.9792 mm, and the default's band edges.
        StemCase{"design", {299792458.0 / 29.9792e-3}, {"pattern_10GHz"}},
        StemCase{
            "edges", {8.5e9, 10e9, 11.5e9}, {"pattern_8.5GHz", "pattern_10GHz", "pattern_11.5GHz"}},
        StemCase{"rounded_up", {9.9999999e9}, {"pattern_10GHz"}},
        StemCase{"close", {10e9, 10.0000001e9}, {"pattern_10GHz", "pattern_10.0000001GHz"}},
        // 10.0004 parts from the others at four decimals, the other two at seven.
        StemCase{"close_three",
                 {10e9, 10.0004e9, 10.0000001e9},
                 {"pattern_10GHz", "pattern_10.0004GHz", "pattern_10.0000001GHz"}},
        StemCase{"equal", {10e9, 10e9}, {"pattern_10GHz", "pattern_10GHz"}},
        // A tenth of a millihertz apart: past the decimals a name takes, a count.
        StemCase{"under_a_millihertz",
                 {10e9, 10e9 + 1e-4, 10e9},
                 {"pattern_10GHz", "pattern_10GHz-2", "pattern_10GHz"}}),
    [](const testing::TestParamInfo<StemCase>& info) { return info.param.name; });

// The names the output folder takes as this program's, and some it must not.
TEST(OutputFolder, KnowsItsOwnFilesByName) {
  for (const char* name : {"model.xml",
                           "engine.log",
                           "et",
                           "ht",
                           "port_E.h5",
                           "nf2ff_H_zp.h5",
                           "summary.json",
                           "s11.csv",
                           "s11.svg",
                           "s11.png",
                           "pattern_10GHz.csv",
                           "pattern_10.0000001GHz.svg",
                           "pattern_10GHz-2.png",
                           "pattern_10.000015.csv",
                           ".summary.json.part-123",
                           "far_field_10GHz.csv",
                           "far_field_8.5GHz-2.csv",
                           "band_copolar_map.png",
                           "band_gain.svg",
                           ".pattern_8.5GHz.png.part-7"})
    EXPECT_TRUE(written_here(name)) << name;
  for (const char* name :
       {"notes.txt", "horn.geo", "summary.json.bak", "s11.txt", "pattern_.csv", "pattern_GHz.csv",
        "pattern_ten.csv", "pattern_10GHz.pdf", "pattern_10GHz-.csv", "data.h5", ".summary.json",
        "far_field_10GHz.svg", "far_field_.csv", "band_gain.csv", "band_copolar_map.pdf",
        ".summary.json.part-", ".notes.txt.part-12", "model.xml~"})
    EXPECT_FALSE(written_here(name)) << name;
}

// A folder of an earlier run is checked without change, then cleared of that run's files; one
// that holds anything else is refused, and a folder not there yet is not made by the check.
TEST(OutputFolder, ChecksThenClearsOnlyItsOwnFiles) {
  const testsupport::TempDir dir;
  const std::filesystem::path earlier = std::filesystem::path(dir.path()) / "earlier";
  std::filesystem::create_directory(earlier);
  for (const char* name : {"summary.json", "pattern_9GHz.csv", "model.xml", ".s11.csv.part-77"})
    std::ofstream(earlier / name) << "x";
  EXPECT_EQ(check_folder(earlier).status, FolderStatus::ok);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(earlier), {}), 4);
  const FolderCheck opened = open_folder(earlier);
  EXPECT_EQ(opened.status, FolderStatus::ok) << opened.detail;
  EXPECT_EQ(opened.removed, 4);
  EXPECT_TRUE(std::filesystem::is_empty(earlier));

  std::ofstream(earlier / "s11.csv") << "x";
  std::filesystem::create_directory(earlier / "pattern_10GHz.csv");
  const FolderCheck refused = check_folder(earlier);
  EXPECT_EQ(refused.status, FolderStatus::foreign);
  EXPECT_NE(refused.detail.find(": the folder holds pattern_10GHz.csv, which corrhorn-simulate"),
            std::string::npos)
      << refused.detail;
  EXPECT_TRUE(std::filesystem::exists(earlier / "s11.csv"));

  const std::filesystem::path fresh = std::filesystem::path(dir.path()) / "new" / "sim";
  EXPECT_EQ(check_folder(fresh).status, FolderStatus::ok);
  EXPECT_FALSE(std::filesystem::exists(fresh.parent_path()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_EQ(open_folder(fresh).status, FolderStatus::ok);
  EXPECT_TRUE(std::filesystem::is_directory(fresh));
}

}  // namespace
