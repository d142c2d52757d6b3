// corrhorn-simulate run as a program: the dry run of the README example, the errors, and one
// small coarse engine run of a wide-flare horn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/console_capture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

using ToolRun = testsupport::ProgramRun;

// Runs the program in `directory`; `environment` goes before it on the shell's command line.
ToolRun run_tool(const std::vector<std::string>& arguments, const fs::path& directory,
                 const std::string& environment = "") {
  return testsupport::run_program(SIMULATE_BINARY, arguments, directory, environment);
}

const std::string readme_example =
    std::string(SOURCE_DIR) + "/tests/cases/example_console_mm/expected/files/horn.geo";
const std::string wide_flare = std::string(SOURCE_DIR) + "/tests/body/data/flare45_mm.geo";

void copy_to(const std::string& from, const fs::path& to) { fs::copy_file(from, to); }

TEST(SimulateTool, DryRunWritesTheModelBesideTheFileAndPrintsItsSize) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const ToolRun run = run_tool({"horn.geo", "--dry-run"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string xml = testsupport::read_file(dir.file("horn.sim/model.xml"));
  EXPECT_NE(xml.find("<openEMS>"), std::string::npos);
  EXPECT_NE(xml.find("RotPoly"), std::string::npos);
  // Default band 0.85 to 1.15 times the design frequency c / 29.9792 mm: its S11 samples start
  // and end there.
  EXPECT_NE(xml.find("<FD_Samples>8500012985."), std::string::npos);
  EXPECT_NE(xml.find(",11500017568."), std::string::npos);
  for (const char* line : {"model: quarter, perfect metal, ", " cells\n", "time steps: ",
                           "memory: about ", "time: about ", "model file: horn.sim/model.xml"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
  EXPECT_FALSE(fs::exists(dir.file("horn.sim/summary.json")));
}

// The full model has four times the quarter's transverse cells, less the shared axis lines.
TEST(SimulateTool, FullModelAndOutputFolder) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const ToolRun run = run_tool(
      {"horn.geo", "--dry-run", "--full", "--mesh", "coarse", "--out", "elsewhere"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("model: full, perfect metal, "), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(dir.file("elsewhere/model.xml")));
  EXPECT_NE(testsupport::read_file(dir.file("elsewhere/model.xml")).find("xmin=\"PML_8\""),
            std::string::npos);
}

struct ErrorCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string environment;
  int status;
  std::string message;
  bool size_printed = false;  // the model was written before the failure
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class SimulateToolError : public testing::TestWithParam<ErrorCase> {};

// One line on standard error and a non-zero status; the model's size only when it was written.
TEST_P(SimulateToolError, OneLine) {
  const ErrorCase& c = GetParam();
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  // The README example at 7.495 GHz (design_wl 40 mm): below the 11 mm guide's cutoff.
  std::string text = testsupport::read_file(readme_example);
  text.replace(text.find("2.99792E+01"), 11, "4.00000E+01");
  std::ofstream(dir.file("low.geo"), std::ios::binary) << text;
  fs::create_directory(dir.file("blocked"));
  std::ofstream(dir.file("blocked/file")) << "x";
  const ToolRun run = run_tool(c.arguments, dir.path(), c.environment);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out.find("model: quarter"), c.size_printed ? 0 : std::string::npos) << run.out;
  EXPECT_EQ(run.err, "corrhorn-simulate: " + c.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimulateToolError,
    testing::Values(
        ErrorCase{"Unreadable",
                  {"absent.geo"},
                  "",
                  1,
                  "absent.geo: cannot open: No such file or directory"},
        ErrorCase{"DesignBelowCutoff",
                  {"low.geo", "--dry-run"},
                  "",
                  1,
                  "low.geo: the design frequency 7.495 GHz is at or below the TE11 cutoff "
                  "7.986 GHz of the input waveguide"},
        ErrorCase{"BandBelowCutoff",
                  {"horn.geo", "--band", "5:7", "--dry-run"},
                  "",
                  1,
                  "horn.geo: the band 5.000 GHz to 7.000 GHz lies below 8.226 GHz, just above "
                  "the TE11 cutoff 7.986 GHz of the input waveguide"},
        ErrorCase{
            "BadBand", {"horn.geo", "--band", "9-11"}, "", 2, "--band 9-11: expected F1:F2 in GHz"},
        ErrorCase{"PatternOutsideBand",
                  {"horn.geo", "--freq", "12", "--dry-run"},
                  "",
                  1,
                  "pattern frequency 12.000000 GHz outside the band"},
        ErrorCase{"UnwritableOutput",
                  {"horn.geo", "--out", "blocked/file/sim", "--dry-run"},
                  "",
                  1,
                  "blocked/file/sim: cannot create the folder: Not a directory"},
        ErrorCase{"EngineMissing",
                  {"horn.geo", "--mesh", "coarse"},
                  "PATH=/nonexistent",
                  1,
                  "the engine 'openEMS' was not found (Debian package openems)",
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// A raised band is said on standard output, and the run goes on.
TEST(SimulateTool, BandRaisedAboveCutoffIsSaid) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const ToolRun run = run_tool({"horn.geo", "--band", "7:11", "--dry-run"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("note: the band's lower edge 7.000 GHz is raised to 8.226 GHz, just "
                          "above the TE11 cutoff 7.986 GHz of the input waveguide\n",
                          0),
            0u)
      << run.out;
}

// Ctrl-C stops the engine, keeps the model and its log, and says what is missing.
TEST(SimulateTool, InterruptStopsTheEngineAndSaysWhatIsMissing) {
  testsupport::TempDir dir;
  copy_to(wide_flare, fs::path(dir.path()) / "wide.geo");
  const ToolRun run = run_tool({"wide.geo", "--mesh", "coarse", "--band", "9:11.5", "--freq", "10"},
                               dir.path(), "timeout --preserve-status -s INT 3");
  EXPECT_EQ(run.status, 130) << run.err;
  EXPECT_NE(run.err.find("corrhorn-simulate: stopped at time step "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" of 2891: S11 and the radiation patterns are missing; the model and the "
                         "engine's log are kept in wide.sim\n"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::exists(dir.file("wide.sim/model.xml")));
  EXPECT_TRUE(fs::exists(dir.file("wide.sim/engine.log")));
  EXPECT_FALSE(fs::exists(dir.file("wide.sim/summary.json")));
}

// One coarse run of the wide-flare horn (45 degrees, aperture radius one wavelength at 10 GHz):
// about 170,000 cells and 3,000 steps, some 15 s on two shared cores. A horn of that aperture
// has a directivity near 10 dBi (uniform aperture: (ka)^2 = 39.5, 16 dBi, and tapered and
// phase-curved well below it).
TEST(SimulateTool, CoarseRunOfAWideFlareHorn) {
  testsupport::TempDir dir;
  copy_to(wide_flare, fs::path(dir.path()) / "wide.geo");
  const ToolRun run =
      run_tool({"wide.geo", "--mesh", "coarse", "--band", "9:11.5", "--freq", "10"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json summary =
      nlohmann::json::parse(testsupport::read_file(dir.file("wide.sim/summary.json")));
  EXPECT_GT(summary["model"]["cells"].get<double>(), 1e5);
  EXPECT_GT(summary["model"]["timesteps"].get<double>(), 1000);
  EXPECT_GT(summary["model"]["wall_seconds"].get<double>(), 0);
  const nlohmann::json& s11 = summary["s11"];
  ASSERT_GE(s11.size(), 20u);
  EXPECT_DOUBLE_EQ(s11.front()["frequency_ghz"].get<double>(), 9.0);
  EXPECT_DOUBLE_EQ(s11.back()["frequency_ghz"].get<double>(), 11.5);
  for (const nlohmann::json& point : s11)
    EXPECT_LT(point["s11_db"].get<double>(), 0) << point["frequency_ghz"];
  ASSERT_EQ(summary["patterns"].size(), 1u);
  const nlohmann::json& pattern = summary["patterns"][0];
  EXPECT_DOUBLE_EQ(pattern["frequency_ghz"].get<double>(), 10.0);
  EXPECT_GT(pattern["directivity_dbi"].get<double>(), 5);
  EXPECT_LT(pattern["directivity_dbi"].get<double>(), 25);
  for (const char* key : {"beamwidth_3db_e_deg", "beamwidth_3db_h_deg"}) {
    EXPECT_GT(pattern[key].get<double>(), 10) << key;
    EXPECT_LT(pattern[key].get<double>(),
              pattern[std::string(key).replace(10, 1, "10")].get<double>())
        << key;
  }
  EXPECT_LT(pattern["cross_polar_peak_db"].get<double>(), 0);
  for (const char* file :
       {"s11.csv", "pattern_10.csv", "s11.svg", "s11.png", "pattern_10.svg", "pattern_10.png"})
    EXPECT_TRUE(fs::exists(dir.file("wide.sim/") + file)) << file;
  for (const auto& entry : fs::directory_iterator(dir.file("wide.sim")))
    EXPECT_NE(entry.path().extension(), ".h5") << "field dumps are removed without --keep";
  EXPECT_NE(run.out.find("pattern at 10.000 GHz: directivity "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("S11 at 10.000 GHz: "), std::string::npos) << run.out;
}

}  // namespace
