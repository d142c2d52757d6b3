// corrhorn-simulate run as a program: the dry run of the README example, the errors, one
// small coarse engine run of a wide-flare horn, and the README example solved by mode matching.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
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
const std::string wide_flare = std::string(SOURCE_DIR) + "/tests/horn/body/data/flare45_mm.geo";

void copy_to(const std::string& from, const fs::path& to) { fs::copy_file(from, to); }

// Standard error holds nothing but progress lines: a mode-matching run past two seconds (a loaded
// machine, the sanitizers) reports them.
void expect_only_progress(const std::string& err) {
  std::istringstream reports(err);
  for (std::string line; std::getline(reports, line);)
    EXPECT_TRUE(line.starts_with("frequency ") || line.starts_with("choosing the mode count: "))
        << line;
}

TEST(SimulateTool, DryRunWritesTheModelBesideTheFileAndPrintsItsSize) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const ToolRun run = run_tool({"horn.geo", "--dry-run"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string xml = testsupport::read_file(dir.file("horn.sim/model.xml"));
  EXPECT_NE(xml.find("<openEMS>"), std::string::npos);
  EXPECT_NE(xml.find("CylinderCoords=\"1\""), std::string::npos);
  // Default band 0.85 to 1.15 times the design frequency c / 29.9792 mm: its S11 samples start
  // and end there.
  EXPECT_NE(xml.find("<FD_Samples>8500012985."), std::string::npos);
  EXPECT_NE(xml.find(",11500017568."), std::string::npos);
  for (const char* line : {"model: cylindrical grid, perfect metal, ", " cells\n", "time steps: ",
                           "memory: about ", "time: about ", "model file: horn.sim/model.xml"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
  EXPECT_FALSE(fs::exists(dir.file("horn.sim/summary.json")));
}

// The Cartesian grid's models: the body of revolution as such, in the quarter with its symmetry
// walls or in the whole.
TEST(SimulateTool, CartesianModelsAndOutputFolder) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const ToolRun quarter =
      run_tool({"horn.geo", "--dry-run", "--grid", "cartesian", "--mesh", "coarse"}, dir.path());
  EXPECT_EQ(quarter.status, 0) << quarter.err;
  EXPECT_NE(quarter.out.find("model: quarter, perfect metal, "), std::string::npos) << quarter.out;
  const std::string quarter_xml = testsupport::read_file(dir.file("horn.sim/model.xml"));
  EXPECT_NE(quarter_xml.find("RotPoly"), std::string::npos);
  EXPECT_NE(quarter_xml.find("ymin=\"PMC\""), std::string::npos);

  const ToolRun full = run_tool({"horn.geo", "--dry-run", "--grid", "cartesian", "--full", "--mesh",
                                 "coarse", "--out", "elsewhere"},
                                dir.path());
  EXPECT_EQ(full.status, 0) << full.err;
  EXPECT_NE(full.out.find("model: full, perfect metal, "), std::string::npos) << full.out;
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

// One line on standard error and status 2; the model's size only when it was written.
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
  EXPECT_EQ(run.out.find("model: "), c.size_printed ? 0 : std::string::npos) << run.out;
  EXPECT_EQ(run.err, "corrhorn-simulate: " + c.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimulateToolError,
    testing::Values(
        ErrorCase{"Unreadable",
                  {"absent.geo"},
                  "",
                  2,
                  "absent.geo: cannot open: No such file or directory"},
        ErrorCase{"DesignBelowCutoff",
                  {"low.geo", "--dry-run"},
                  "",
                  2,
                  "low.geo: the design frequency 7.495 GHz is at or below the TE11 cutoff "
                  "7.986 GHz of the input waveguide"},
        ErrorCase{"BandBelowCutoff",
                  {"horn.geo", "--band", "5:7", "--dry-run"},
                  "",
                  2,
                  "horn.geo: the band 5.000 GHz to 7.000 GHz lies below 8.226 GHz, just above "
                  "the TE11 cutoff 7.986 GHz of the input waveguide"},
        ErrorCase{
            "BadBand", {"horn.geo", "--band", "9-11"}, "", 2, "--band 9-11: expected F1:F2 in GHz"},
        ErrorCase{"FullWithoutCartesianGrid",
                  {"horn.geo", "--full", "--dry-run"},
                  "",
                  2,
                  "--full applies to --grid cartesian only"},
        ErrorCase{"PatternOutsideBand",
                  {"horn.geo", "--freq", "12", "--dry-run"},
                  "",
                  2,
                  "pattern frequency 12.000000 GHz outside the band"},
        ErrorCase{"UnwritableOutput",
                  {"horn.geo", "--out", "blocked/file/sim", "--dry-run"},
                  "",
                  2,
                  "blocked/file/sim: cannot create the folder: Not a directory"},
        ErrorCase{"ModesDesignBelowCutoff",
                  {"low.geo", "--solver", "modes"},
                  "",
                  2,
                  "low.geo: the design frequency 7.495 GHz is at or below the TE11 cutoff "
                  "7.986 GHz of the input waveguide"},
        ErrorCase{"ModesPatternOutsideBand",
                  {"horn.geo", "--solver", "modes", "--freq", "12"},
                  "",
                  2,
                  "pattern frequency 12.000000 GHz outside the band"},
        ErrorCase{"ModesUnwritableOutput",
                  {"horn.geo", "--solver", "modes", "--out", "blocked/file/sim"},
                  "",
                  2,
                  "blocked/file/sim: cannot create the folder: Not a directory"},
        ErrorCase{"EngineMissing",
                  {"horn.geo", "--mesh", "coarse"},
                  "PATH=/nonexistent",
                  2,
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
  EXPECT_NE(run.err.find(" of 7636: S11 and the radiation patterns are missing; the model and the "
                         "engine's log are kept in wide.sim\n"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::exists(dir.file("wide.sim/model.xml")));
  EXPECT_TRUE(fs::exists(dir.file("wide.sim/engine.log")));
  EXPECT_FALSE(fs::exists(dir.file("wide.sim/summary.json")));
}

// Waits up to `seconds` for `ready`.
template <typename Ready>
bool wait_for(Ready ready, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The program started in `directory` and left running, its output caught in stdout.txt and
// stderr.txt there, `path_first` before PATH; killed if a failed test leaves it running.
class RunningTool {
 public:
  RunningTool(const std::vector<std::string>& arguments, const std::string& directory,
              const std::string& path_first) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    const std::string path = path_first + ":" + std::getenv("PATH");
    ::setenv("PATH", path.c_str(), 1);
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::dup2(::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
    ::dup2(::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(SIMULATE_BINARY)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(SIMULATE_BINARY, argv.data());
    ::_exit(127);
  }
  RunningTool(const RunningTool&) = delete;
  RunningTool& operator=(const RunningTool&) = delete;
  ~RunningTool() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

  // Whether it catches `signal` yet, from the kernel's mask of caught signals.
  bool catches(int signal) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("SigCgt:", 0) == 0)
        return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
    return false;
  }

  void send(int signal) const { ::kill(pid_, signal); }

  // The exit status once it ends within `seconds`; -1 if a signal ended it, -2 if it did not end.
  int status_within(double seconds) {
    int status = 0;
    if (!wait_for([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, seconds)) return -2;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
};

struct StopCase {
  int signal;
  int status;         // 128 + the signal
  bool keep = false;  // --keep: the partial field dumps are kept, and said to be
};

// SIGTERM (kill, timeout, a batch scheduler), SIGHUP (a closed session) and Ctrl-C all stop the
// engine by its process id, and the program says what was kept. A stand-in engine on PATH
// starts a field dump, writes its process id and sleeps; it must be gone once the program has
// ended, and its dump with it unless --keep asked for the dumps.
TEST(SimulateTool, EveryStopSignalEndsTheEngineAndSaysWhatWasKept) {
  for (const StopCase c : {StopCase{SIGTERM, 143}, StopCase{SIGHUP, 129}, StopCase{SIGINT, 130},
                           StopCase{SIGINT, 130, true}}) {
    testsupport::TempDir dir;
    copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
    fs::create_directory(dir.file("bin"));
    const std::string pid_file = dir.file("engine.pid");
    std::ofstream(dir.file("bin/openEMS"))
        << "#!/bin/sh\necho partial > port_E.h5\necho $$ > " << pid_file << ".new && mv "
        << pid_file << ".new " << pid_file << "\nexec sleep 60\n";
    fs::permissions(dir.file("bin/openEMS"), fs::perms::owner_all);
    std::vector<std::string> arguments{"horn.geo", "--mesh", "coarse"};
    if (c.keep) arguments.push_back("--keep");
    RunningTool tool(arguments, dir.path(), dir.file("bin"));
    ASSERT_TRUE(wait_for([&] { return fs::exists(pid_file); }, 60)) << c.signal;
    const pid_t engine = std::stoi(testsupport::read_file(pid_file));
    tool.send(c.signal);
    EXPECT_EQ(tool.status_within(10), c.status) << c.signal;
    const bool engine_gone = ::kill(engine, 0) != 0 && errno == ESRCH;
    EXPECT_TRUE(engine_gone) << c.signal;
    if (!engine_gone) ::kill(engine, SIGKILL);
    const std::string err = testsupport::read_file(dir.file("stderr.txt"));
    EXPECT_EQ(err.rfind("corrhorn-simulate: stopped at time step 0 of ", 0), 0u) << err;
    const std::string kept =
        c.keep ? "the model, the engine's log and its partial field dumps are kept"
               : "the model and the engine's log are kept";
    EXPECT_NE(err.find(kept + " in horn.sim\n"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(dir.file("horn.sim/model.xml")));
    EXPECT_TRUE(fs::exists(dir.file("horn.sim/engine.log")));
    EXPECT_EQ(fs::exists(dir.file("horn.sim/port_E.h5")), c.keep) << c.signal;
  }
}

// The mode-matching solution writes nothing before it ends: a stop says so, at once.
TEST(SimulateTool, StopSignalsEndTheModeMatchingSolution) {
  for (const StopCase c : {StopCase{SIGTERM, 143}, StopCase{SIGHUP, 129}}) {
    testsupport::TempDir dir;
    copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
    RunningTool tool({"horn.geo", "--solver", "modes", "--points", "100000", "--threads", "1"},
                     dir.path(), "");
    ASSERT_TRUE(wait_for([&] { return tool.catches(c.signal); }, 30)) << c.signal;
    tool.send(c.signal);
    EXPECT_EQ(tool.status_within(5), c.status) << c.signal;
    EXPECT_EQ(testsupport::read_file(dir.file("stderr.txt")),
              "corrhorn-simulate: stopped during the mode-matching solution: nothing was "
              "written\n");
    EXPECT_FALSE(fs::exists(dir.file("horn.sim")));
  }
}

// Every number on the command line is checked before any work: infinite, absurd, zero, negative
// or reversed ones end in one line and status 2 within seconds, and nothing is written. A top of
// 2e18 Hz would need a mesh of some 1e21 cells, or some 1e9 propagating modes.
TEST(SimulateTool, RefusesBadNumbersAtOnce) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--band", "inf:12", "--dry-run"}, "--band inf:12: expected F1:F2 in GHz, finite"},
      {{"--band", "nan:12", "--solver", "modes"}, "--band nan:12: expected"},
      {{"--band", "-inf:12", "--dry-run"}, "--band -inf:12: expected"},
      {{"--band", "9:inf", "--dry-run"}, "--band 9:inf: expected"},
      {{"--band", "9:inf", "--solver", "modes"}, "--band 9:inf: expected"},
      {{"--band", "9:1e308", "--dry-run"}, "--band 9:1e308: expected"},
      {{"--band", "0:12", "--dry-run"}, "--band 0:12: expected"},
      {{"--band", "-9:12", "--solver", "modes"}, "--band -9:12: expected"},
      {{"--band", "11:9", "--dry-run"}, "--band 11:9: expected"},
      {{"--freq", "inf", "--dry-run"}, "--freq inf: expected finite positive"},
      {{"--freq", "nan", "--solver", "modes"}, "--freq nan: expected"},
      {{"--freq", "10,-inf", "--dry-run"}, "--freq -inf: expected"},
      {{"--freq", "1e308", "--dry-run"}, "--freq 1e+308: expected"},
      {{"--freq", "0", "--solver", "modes"}, "--freq 0: expected"},
      {{"--freq", "-10", "--dry-run"}, "--freq -10: expected"},
      {{"--timesteps", "0", "--dry-run"}, "--timesteps: Value 0 not in range"},
      {{"--timesteps", "-5", "--dry-run"}, "--timesteps"},
      // Past the engine's 32-bit count; 2^64 and beyond once read as the largest 64-bit count.
      {{"--timesteps", "4294967296", "--dry-run"}, "--timesteps: Value 4294967296 not in range"},
      {{"--timesteps", "18446744073709551616", "--dry-run"}, "--timesteps"},
      {{"--half-angle", "0", "--solver", "modes"}, "--half-angle 0: expected degrees above 0"},
      {{"--half-angle", "180", "--dry-run"}, "--half-angle 180: expected degrees above 0"},
      {{"--half-angle", "nan", "--solver", "modes"}, "--half-angle nan: expected"},
      {{"--f-over-d", "-0.4", "--solver", "modes"}, "--f-over-d -0.4: expected a finite number"},
      {{"--s11-tolerance", "-1e-4", "--solver", "modes"},
       "--s11-tolerance -1e-04: expected 0 to 0.01 (0 solves every point)"},
      {{"--s11-tolerance", "0.02", "--solver", "modes"}, "--s11-tolerance 0.02: expected 0 to"},
      {{"--s11-tolerance", "nan", "--solver", "modes"}, "--s11-tolerance nan: expected 0 to"},
      {{"--f-over-d", "inf", "--dry-run"}, "--f-over-d inf: expected a finite number"},
      {{"--f-over-d", "0.4", "--half-angle", "60", "--dry-run"},
       "--half-angle excludes --f-over-d"},
      {{"--band", "1e9:2e9", "--dry-run"}, " cells, about "},
      {{"--band", "1e9:2e9", "--solver", "modes"}, " propagating modes, more than the 240 "}};
  for (const auto& [options, said] : cases) {
    testsupport::TempDir dir;
    copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
    std::vector<std::string> arguments{"horn.geo"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const auto start = std::chrono::steady_clock::now();
    const ToolRun run = run_tool(arguments, dir.path(), "timeout -s KILL 20");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.status, 2) << said << "\n" << run.err;
    EXPECT_LT(seconds, 5) << said;
    // One line, which CLI11 follows with its hint for the usage errors it finds itself.
    const std::string hint = "Run with --help for more information.\n";
    const std::size_t first_end = run.err.find('\n') + 1;
    EXPECT_TRUE(first_end == run.err.size() || run.err.substr(first_end) == hint) << run.err;
    EXPECT_NE(run.err.find(said), std::string::npos) << said << "\n" << run.err;
    EXPECT_EQ(run.out, "") << said;
    EXPECT_FALSE(fs::exists(dir.file("horn.sim"))) << said;
  }
}

// One coarse run of the wide-flare horn (45 degrees, aperture radius one wavelength at 10 GHz):
// about 46,000 cells and 8,400 steps on the cylindrical grid, some 10 s on two shared cores. A horn
// of that aperture has a directivity near 10 dBi (uniform aperture: (ka)^2 = 39.5, 16 dBi, and
// tapered and phase-curved well below it).
TEST(SimulateTool, CoarseRunOfAWideFlareHorn) {
  testsupport::TempDir dir;
  copy_to(wide_flare, fs::path(dir.path()) / "wide.geo");
  const ToolRun run =
      run_tool({"wide.geo", "--mesh", "coarse", "--band", "9:11.5", "--freq", "10"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json summary =
      nlohmann::json::parse(testsupport::read_file(dir.file("wide.sim/summary.json")));
  EXPECT_EQ(summary["model"]["solver"], "fdtd");
  EXPECT_EQ(summary["model"]["grid"], "cylindrical");
  EXPECT_EQ(summary["run"]["options"]["mesh"], "coarse");
  EXPECT_EQ(summary["run"]["options"]["threads"], 2);
  EXPECT_GT(summary["model"]["cells"].get<double>(), 2e4);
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
  // No aperture beats the uniformly lit one of its size: (ka)^2 = 39.5, 15.97 dBi.
  EXPECT_LT(pattern["directivity_dbi"].get<double>(), 15.97);
  // Conservation of energy, perfect metal: what the port accepts leaves through the far-field
  // box, once the fields have settled (which the feed's eight cells a radius make sure of).
  EXPECT_LT(summary["model"]["last_energy_db"].get<double>(), -30);
  EXPECT_NEAR(pattern["radiated_over_accepted"].get<double>(), 1.0, 0.05);
  for (const char* key : {"beamwidth_3db_e_deg", "beamwidth_3db_h_deg"}) {
    EXPECT_GT(pattern[key].get<double>(), 10) << key;
    EXPECT_LT(pattern[key].get<double>(),
              pattern[std::string(key).replace(10, 1, "10")].get<double>())
        << key;
  }
  EXPECT_LT(pattern["cross_polar_peak_db"].get<double>(), 0);
  for (const char* file : {"s11.csv", "pattern_10GHz.csv", "s11.svg", "s11.png",
                           "pattern_10GHz.svg", "pattern_10GHz.png"})
    EXPECT_TRUE(fs::exists(dir.file("wide.sim/") + file)) << file;
  for (const auto& entry : fs::directory_iterator(dir.file("wide.sim")))
    EXPECT_NE(entry.path().extension(), ".h5") << "field dumps are removed without --keep";
  EXPECT_NE(run.out.find("pattern at 10.000 GHz: directivity "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("S11 at 10.000 GHz: "), std::string::npos) << run.out;
}

// The engine's own options are refused with the modes solver, and nothing is written.
TEST(SimulateTool, ModesRefusesTheEnginesOptions) {
  const std::vector<std::string> options[] = {{"--mesh", "fine"}, {"--grid", "cartesian"},
                                              {"--full"},         {"--timesteps", "100"},
                                              {"--keep"},         {"--dry-run"}};
  for (const std::vector<std::string>& option : options) {
    testsupport::TempDir dir;
    copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
    std::vector<std::string> arguments{"horn.geo", "--solver", "modes"};
    arguments.insert(arguments.end(), option.begin(), option.end());
    const ToolRun run = run_tool(arguments, dir.path());
    EXPECT_EQ(run.status, 2) << option[0];
    EXPECT_EQ(run.err, "corrhorn-simulate: " + option[0] + " applies to --solver fdtd only\n");
    EXPECT_FALSE(fs::exists(dir.file("horn.sim"))) << option[0];
  }
}

// --points below 2, an unknown solver or aperture, and --aperture or --outside with the engine
// are usage errors naming the option, and nothing is written.
TEST(SimulateTool, PointsAndSolverUsageErrors) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"horn.geo", "--solver", "modes", "--points", "1"},
       "corrhorn-simulate: --points: Value 1 not in range 2 to "},
      {{"horn.geo", "--points", "0", "--dry-run"},
       "corrhorn-simulate: --points: Value 0 not in range 2 to "},
      {{"horn.geo", "--solver", "moments"},
       "corrhorn-simulate: --solver: moments not in {fdtd,modes}"},
      {{"horn.geo", "--solver", "modes", "--aperture", "open"},
       "corrhorn-simulate: --aperture: open is not one of flanged, free-space\n"},
      {{"horn.geo", "--aperture", "flanged", "--dry-run"},
       "corrhorn-simulate: --aperture applies to --solver modes only\n"},
      {{"horn.geo", "--outside", "--dry-run"},
       "corrhorn-simulate: --outside applies to --solver modes only\n"},
      {{"horn.geo", "--s11-tolerance", "0", "--dry-run"},
       "corrhorn-simulate: --s11-tolerance applies to --solver modes only\n"}};
  for (const auto& [arguments, message] : cases) {
    testsupport::TempDir dir;
    copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
    const ToolRun run = run_tool(arguments, dir.path());
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_EQ(run.err.rfind(message, 0), 0u) << run.err;
    EXPECT_FALSE(fs::exists(dir.file("horn.sim"))) << message;
  }
}

// --points sets the engine's S11 samples too: 9 to 11 GHz in five, with the design frequency
// (c / 29.9792 mm) and the pattern frequency (10 GHz, one of the five) added.
TEST(SimulateTool, PointsSetTheEnginesSamples) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const ToolRun run = run_tool(
      {"horn.geo", "--dry-run", "--points", "5", "--band", "9:11", "--freq", "10"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(testsupport::read_file(dir.file("horn.sim/model.xml"))
                .find("<FD_Samples>9e+09,9.5e+09,1e+10,10000015277.2589,1.05e+10,1.1e+10<"),
            std::string::npos);
}

// A second or two here on two shared cores, with the band's 21 patterns; the sanitizers slow it
// several-fold.
#if defined(__SANITIZE_ADDRESS__)
constexpr double seconds_allowed = 40;
#else
constexpr double seconds_allowed = 5;
#endif

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    rows.emplace_back();
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) rows.back().push_back(cell);
  }
  return rows;
}

// The README example by mode matching, with every default: the band 0.85 to 1.15 times the
// design frequency in 201 points, the patterns at its edges and the design frequency, the
// files of an engine run in horn.sim, in well under the few seconds allowed here.
TEST(SimulateTool, ModesSolutionOfTheReadmeExample) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const auto start = std::chrono::steady_clock::now();
  const ToolRun run = run_tool({"horn.geo", "--solver", "modes"}, dir.path());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(run.status, 0) << run.err;
  expect_only_progress(run.err);
  EXPECT_LT(seconds, seconds_allowed);
  const nlohmann::json summary =
      nlohmann::json::parse(testsupport::read_file(dir.file("horn.sim/summary.json")));
  const nlohmann::json& model = summary["model"];
  EXPECT_EQ(model["solver"], "modes");
  EXPECT_EQ(model["frequencies"], 201);
  // What produced it: the tool, the file, the command line and what it resolved to.
  const nlohmann::json& produced = summary["run"];
  EXPECT_EQ(produced["tool"], "corrhorn-simulate");
  EXPECT_FALSE(produced["version"].get<std::string>().empty());
  EXPECT_EQ(produced["input"], "horn.geo");
  EXPECT_EQ(produced["arguments"], (nlohmann::json{"horn.geo", "--solver", "modes"}));
  EXPECT_NEAR(produced["design_frequency_ghz"].get<double>(), 10.000015, 1e-6);
  EXPECT_NEAR(produced["band_ghz"][0].get<double>(), 8.500013, 1e-6);
  EXPECT_EQ(produced["options"]["solver"], "modes");
  EXPECT_EQ(produced["options"]["aperture"], "flanged");
  EXPECT_TRUE(produced["options"]["s11_tolerance"].is_null());
  EXPECT_GE(produced["options"]["threads"].get<int>(), 1);
  EXPECT_EQ(summary["patterns"][0]["file"], "pattern_8.5GHz.csv");
  EXPECT_TRUE(model["converged"].get<bool>());
  EXPECT_EQ(model["bore_modes"].size(), 3u);  // the input waveguide and two sections
  EXPECT_EQ(model["slot_modes"].size(), 2u);
  EXPECT_EQ(model["bore_modes"].back(), model["modes_in_widest_bore"]);
  EXPECT_EQ(model["aperture"], "flanged");
  EXPECT_GT(model["wall_seconds"].get<double>(), 0);
  EXPECT_LT(model["wall_seconds"].get<double>(), seconds);

  const double design_ghz = 299792458.0 / 29.9792 / 1e6;
  const nlohmann::json& s11 = summary["s11"];
  ASSERT_EQ(s11.size(), 201u);
  EXPECT_NEAR(s11.front()["frequency_ghz"].get<double>(), 0.85 * design_ghz, 1e-9);
  EXPECT_NEAR(s11[100]["frequency_ghz"].get<double>(), design_ghz, 1e-9);
  EXPECT_NEAR(s11.back()["frequency_ghz"].get<double>(), 1.15 * design_ghz, 1e-9);
  // Energy: no more comes back than went in.
  for (const nlohmann::json& point : s11)
    EXPECT_LT(point["s11_db"].get<double>(), 0) << point["frequency_ghz"];
  EXPECT_EQ(csv_rows(testsupport::read_file(dir.file("horn.sim/s11.csv"))).size(), 202u);

  // Directivity against the uniformly lit aperture of the file's rad_out, 44.9689 mm:
  // D = efficiency (ka)^2 <= (ka)^2 (Balanis, "Antenna Theory", ch. 12), 19.5 dBi at the design
  // frequency.
  const nlohmann::json& patterns = summary["patterns"];
  ASSERT_EQ(patterns.size(), 3u);
  const double expected_ghz[] = {0.85 * design_ghz, design_ghz, 1.15 * design_ghz};
  for (std::size_t i = 0; i < 3; ++i) {
    const nlohmann::json& p = patterns[i];
    const double f_ghz = p["frequency_ghz"].get<double>();
    EXPECT_NEAR(f_ghz, expected_ghz[i], 1e-9);
    const double ka = 2 * std::numbers::pi * f_ghz * 1e9 / 299792458.0 * 44.9689e-3;
    const double efficiency = p["aperture_efficiency"].get<double>();
    EXPECT_GT(efficiency, 0) << f_ghz;
    EXPECT_LE(efficiency, 1) << f_ghz;
    EXPECT_NEAR(p["directivity_dbi"].get<double>(), 10 * std::log10(efficiency * ka * ka), 1e-3);
    EXPECT_LT(p["beamwidth_3db_e_deg"].get<double>(), p["beamwidth_10db_e_deg"].get<double>());
    EXPECT_LT(p["beamwidth_3db_h_deg"].get<double>(), p["beamwidth_10db_h_deg"].get<double>());
    EXPECT_LT(p["cross_polar_peak_db"].get<double>(), 0);
  }

  // The engine run's columns and angles, -180 to 180 degrees; an order-1 aperture's co-polar
  // cuts are even in the angle.
  // Named to the megahertz; the exact frequency is in summary.json.
  const auto rows = csv_rows(testsupport::read_file(dir.file("horn.sim/pattern_10GHz.csv")));
  ASSERT_GT(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"angle_deg", "e_co_db", "e_cross_db", "h_co_db",
                                               "h_cross_db", "d45_co_db", "d45_cross_db"}));
  EXPECT_EQ(rows[1][0], "-180.00");
  EXPECT_EQ(rows.back()[0], "180.00");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 7u) << i;
    const std::size_t mirror = rows.size() - i;
    EXPECT_NEAR(std::stod(rows[i][1]), std::stod(rows[mirror][1]), 2e-3) << rows[i][0];
    EXPECT_NEAR(std::stod(rows[i][3]), std::stod(rows[mirror][3]), 2e-3) << rows[i][0];
  }

  std::vector<std::string> lines;
  std::istringstream printed(run.out);
  for (std::string line; std::getline(printed, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 10u) << run.out;
  EXPECT_EQ(lines[0].rfind("model: mode matching, the input waveguide and 2 sections, the aperture "
                           "in a metal plane, ",
                           0),
            0u);
  EXPECT_NE(lines[0].find(" modes in the widest bore (converged), the patterns extrapolated from "),
            std::string::npos)
      << lines[0];
  // S11 solved at some points and fitted between them, as the model and the line say.
  const int solved = model["s11_solved"].get<int>();
  EXPECT_GT(solved, 12);
  EXPECT_LT(solved, 201);
  EXPECT_EQ(model["s11_interpolation"], 1e-4);
  EXPECT_EQ(lines[1].rfind("run: 201 frequencies, S11 solved at " + std::to_string(solved) +
                               " and interpolated between them to 0.0001, ",
                           0),
            0u)
      << lines[1];
  EXPECT_EQ(lines[2].rfind("S11 at 10.000 GHz: ", 0), 0u);
  EXPECT_NE(lines[2].find("; worst in 8.500 GHz to 11.500 GHz: "), std::string::npos);
  for (const char* frequency : {"8.500", "10.000", "11.500"})
    EXPECT_NE(run.out.find(std::string("pattern at ") + frequency + " GHz: directivity "),
              std::string::npos)
        << frequency;
  EXPECT_EQ(lines[6].rfind("feed at 8.500 GHz: realized gain ", 0), 0u) << lines[6];
  EXPECT_EQ(lines[9], "results: horn.sim");
}

// The band's charts and the far field of the one pattern frequency over the whole sphere: every
// theta sample from 0 to 180 degrees, each with phi from 0 to 345 every 15, the E-plane row
// without E_phi.
TEST(SimulateTool, ModesSolutionWritesTheBandChartsAndTheFarField) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const ToolRun run = run_tool(
      {"horn.geo", "--solver", "modes", "--points", "11", "--band", "9:11", "--freq", "10"},
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* stem :
       {"band_gain", "band_beamwidth", "band_cross_polar", "band_phase_centre", "band_copolar_map"})
    for (const char* extension : {".svg", ".png"})
      EXPECT_GT(fs::file_size(dir.file(std::string("horn.sim/") + stem + extension)), 1000u)
          << stem << extension;
  const auto rows = csv_rows(testsupport::read_file(dir.file("horn.sim/far_field_10GHz.csv")));
  ASSERT_GT(rows.size(), 24u * 3);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"theta_deg", "phi_deg", "e_theta_re", "e_theta_im",
                                               "e_phi_re", "e_phi_im"}));
  ASSERT_EQ((rows.size() - 1) % 24, 0u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 6u) << i;
    EXPECT_EQ(std::stoi(rows[i][1]), static_cast<int>((i - 1) % 24) * 15) << i;
  }
  EXPECT_EQ(std::stod(rows[1][0]), 0);
  EXPECT_EQ(std::stod(rows.back()[0]), 180);
  EXPECT_EQ(rows[1][4], "0");
  EXPECT_GT(std::abs(std::stod(rows[1][2])) + std::abs(std::stod(rows[1][3])), 1.0);
}

// --points, --band, --freq, --threads and --out as on the engine's path.
TEST(SimulateTool, ModesSolutionPointsBandAndFolder) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const ToolRun run = run_tool({"horn.geo", "--solver", "modes", "--points", "11", "--band", "9:11",
                                "--freq", "10", "--threads", "3", "--out", "elsewhere"},
                               dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json summary =
      nlohmann::json::parse(testsupport::read_file(dir.file("elsewhere/summary.json")));
  EXPECT_EQ(summary["model"]["frequencies"], 11);
  const nlohmann::json& s11 = summary["s11"];
  ASSERT_EQ(s11.size(), 11u);
  for (std::size_t i = 0; i < 11; ++i)
    EXPECT_NEAR(s11[i]["frequency_ghz"].get<double>(), 9 + 0.2 * static_cast<double>(i), 1e-12);
  ASSERT_EQ(summary["patterns"].size(), 1u);
  EXPECT_DOUBLE_EQ(summary["patterns"][0]["frequency_ghz"].get<double>(), 10.0);
  EXPECT_TRUE(fs::exists(dir.file("elsewhere/pattern_10GHz.csv")));
  EXPECT_FALSE(fs::exists(dir.file("horn.sim")));
  EXPECT_NE(run.out.find("run: 11 frequencies, "), std::string::npos) << run.out;
}

// --s11-tolerance 0 solves every point: the run line says nothing of a fit, and the points the
// default run fitted lie within its tolerance of the solved ones.
TEST(SimulateTool, ModesS11ToleranceZeroSolvesEveryPoint) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const ToolRun fitted = run_tool({"horn.geo", "--solver", "modes", "--out", "fitted"}, dir.path());
  const ToolRun solved = run_tool(
      {"horn.geo", "--solver", "modes", "--s11-tolerance", "0", "--out", "solved"}, dir.path());
  ASSERT_EQ(fitted.status, 0) << fitted.err;
  ASSERT_EQ(solved.status, 0) << solved.err;
  const auto summary_of = [&dir](const std::string& folder) {
    return nlohmann::json::parse(testsupport::read_file(dir.file(folder + "/summary.json")));
  };
  const nlohmann::json exact = summary_of("solved"), fit = summary_of("fitted");
  EXPECT_EQ(exact["model"]["s11_solved"], 201);
  EXPECT_EQ(exact["run"]["options"]["s11_tolerance"], 0.0);
  EXPECT_LT(fit["model"]["s11_solved"].get<int>(), 201);
  EXPECT_EQ(solved.out.find("interpolated"), std::string::npos) << solved.out;
  // A linear error of 1e-4 moves S11 in dB by at most 20 log10(1 + 1e-4 / |S11|).
  ASSERT_EQ(exact["s11"].size(), 201u);
  for (std::size_t i = 0; i < 201; ++i) {
    const double a = exact["s11"][i]["s11_db"].get<double>(),
                 b = fit["s11"][i]["s11_db"].get<double>();
    EXPECT_NEAR(a, b, 20.0 * std::log10(1.0 + 1e-4 / std::pow(10.0, a / 20.0)) + 1e-3) << i;
  }
}

// --aperture reaches the solver: the two loads give different S11 at every point, and
// summary.json names the one used.
TEST(SimulateTool, ModesApertureLoadIsChosenAndSaid) {
  std::map<std::string, nlohmann::json> summaries;
  for (const char* aperture : {"free-space", "flanged"}) {
    testsupport::TempDir dir;
    copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
    const ToolRun run = run_tool({"horn.geo", "--solver", "modes", "--points", "4", "--band",
                                  "9.5:11", "--freq", "10", "--aperture", aperture},
                                 dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    summaries[aperture] =
        nlohmann::json::parse(testsupport::read_file(dir.file("horn.sim/summary.json")));
    EXPECT_EQ(summaries[aperture]["model"]["aperture"], aperture);
  }
  const nlohmann::json& diagonal = summaries["free-space"]["s11"];
  const nlohmann::json& flanged = summaries["flanged"]["s11"];
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NE(diagonal[i]["s11_db"].get<double>(), flanged[i]["s11_db"].get<double>()) << i;
}

// --outside radiates the aperture's field with the currents it drives on the horn's outside:
// summary.json and the model line say so, and the patterns change while S11 does not.
TEST(SimulateTool, ModesOutsideChangesThePatternsAndIsSaid) {
  std::map<bool, nlohmann::json> summaries;
  for (const bool outside : {false, true}) {
    testsupport::TempDir dir;
    copy_to(wide_flare, fs::path(dir.path()) / "horn.geo");
    std::vector<std::string> arguments{"horn.geo", "--solver", "modes",  "--points", "3",
                                       "--band",   "9:11",     "--freq", "10"};
    if (outside) arguments.push_back("--outside");
    const ToolRun run = run_tool(arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find(", radiating with the horn's outside\n") != std::string::npos, outside)
        << run.out;
    summaries[outside] =
        nlohmann::json::parse(testsupport::read_file(dir.file("horn.sim/summary.json")));
    EXPECT_EQ(summaries[outside]["model"]["outside"], outside);
  }
  EXPECT_EQ(summaries[false]["s11"], summaries[true]["s11"]);
  const double alone = summaries[false]["patterns"][0]["directivity_dbi"].get<double>();
  const double with_outside = summaries[true]["patterns"][0]["directivity_dbi"].get<double>();
  EXPECT_GT(std::abs(with_outside - alone), 0.01);
  EXPECT_LT(std::abs(with_outside - alone), 1.0);
}

}  // namespace

namespace {

// A full standard output (/dev/full) is a failure whatever was printed: the help, the version,
// the dry run's size lines.
TEST(SimulateTool, StandardOutputThatCannotBeWrittenIsAFailure) {
  const std::vector<std::string> cases[] = {{"--help"}, {"--version"}, {"horn.geo", "--dry-run"}};
  for (const std::vector<std::string>& arguments : cases) {
    testsupport::TempDir dir;
    copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
    std::string command = "cd '" + dir.path() + "' && '" + SIMULATE_BINARY + "'";
    for (const std::string& argument : arguments) command += " " + argument;
    command += " > /dev/full 2> stderr.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << arguments[0];
    EXPECT_EQ(WEXITSTATUS(raw), 2) << arguments[0];
    EXPECT_EQ(testsupport::read_file(dir.file("stderr.txt")),
              "corrhorn-simulate: cannot write to standard output: No space left on device\n")
        << arguments[0];
  }
}

// Every command-line error names the program; --version names it with its version.
TEST(SimulateTool, CommandLineErrorsNameTheProgram) {
  testsupport::TempDir dir;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus", "h.geo"}, {}, {"h.geo", "--threads", "0"}}) {
    const ToolRun run = run_tool(arguments, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("corrhorn-simulate: ", 0), 0u) << run.err;
    EXPECT_LT(run.err.size(), 120u) << run.err;
  }
  const ToolRun version = run_tool({"--version"}, dir.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("corrhorn-simulate ", 0), 0u) << version.out;
}

// The names in `folder`, sorted.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The output folder is checked before any work: one that cannot be made, or that holds a file
// this program does not write, is refused at once (the solution of 100000 frequencies on one
// thread takes minutes), and nothing in it is touched.
TEST(SimulateTool, OutputFolderRefusedBeforeAnyWork) {
  const std::vector<std::string> long_solution{"--solver", "modes",     "--points",
                                               "100000",   "--threads", "1"};
  const std::string foreign =
      "mixed: the folder holds notes.txt, which corrhorn-simulate does not write: give --out a "
      "new folder, an empty one or one of an earlier run";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--out", "existing.txt"}, "existing.txt: cannot create the folder: Not a directory"},
      {{"--out", "existing.txt/sim"},
       "existing.txt/sim: cannot create the folder: Not a directory"},
      {{"--out", "mixed"}, foreign},
      {{"--out", "mixed", "--dry-run"}, foreign}};
  for (const auto& [options, message] : cases) {
    testsupport::TempDir dir;
    copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
    std::ofstream(dir.file("existing.txt")) << "x";
    fs::create_directory(dir.file("mixed"));
    std::ofstream(dir.file("mixed/notes.txt")) << "mine";
    std::ofstream(dir.file("mixed/summary.json")) << "earlier";
    std::vector<std::string> arguments{"horn.geo"};
    if (std::find(options.begin(), options.end(), "--dry-run") == options.end())
      arguments.insert(arguments.end(), long_solution.begin(), long_solution.end());
    arguments.insert(arguments.end(), options.begin(), options.end());
    const auto start = std::chrono::steady_clock::now();
    const ToolRun run = run_tool(arguments, dir.path(), "timeout -s KILL 20");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_LT(seconds, seconds_allowed) << message;
    EXPECT_EQ(run.err, "corrhorn-simulate: " + message + "\n");
    EXPECT_EQ(run.out, "") << message;
    EXPECT_EQ(names_in(dir.file("mixed")), (std::vector<std::string>{"notes.txt", "summary.json"}));
    EXPECT_EQ(testsupport::read_file(dir.file("mixed/summary.json")), "earlier");
  }
}

// A file that cannot be written once the work is done (here past a file-size limit of 4 KiB:
// 8 blocks of dash's 512 bytes) is named with the system's reason after the figures are
// printed, and leaves no part of itself behind.
TEST(SimulateTool, FailedWriteKeepsTheFiguresAndLeavesNoPartialFile) {
  const std::string limit = "trap '' XFSZ; ulimit -f 8;";
  struct Case {
    std::vector<std::string> arguments;
    std::string file;
    std::string printed;  // on standard output before the failure
    std::vector<std::string> left;
  };
  const Case cases[] = {{{"--solver", "modes", "--points", "3", "--band", "9:11", "--freq", "10"},
                         "horn.sim/pattern_10GHz.csv",
                         "pattern at 10.000 GHz: directivity ",
                         {"band.csv", "s11.csv"}},
                        {{"--dry-run"}, "horn.sim/model.xml", "", {}}};
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
    std::vector<std::string> arguments{"horn.geo"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ToolRun run = run_tool(arguments, dir.path(), limit);
    EXPECT_EQ(run.status, 2) << c.file;
    const std::string failure =
        "corrhorn-simulate: " + c.file + ": cannot write the file: File too large\n";
    ASSERT_GE(run.err.size(), failure.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - failure.size()), failure);
    expect_only_progress(run.err.substr(0, run.err.size() - failure.size()));
    EXPECT_NE(run.out.find(c.printed), std::string::npos) << run.out;
    EXPECT_EQ(names_in(dir.file("horn.sim")), c.left) << c.file;
  }
}

// A run owns its folder: what an earlier run left there, by either solver or a dry run, is
// removed and said, so that the folder holds this run's files alone.
TEST(SimulateTool, EachRunReplacesTheFilesOfAnEarlierOne) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const std::vector<std::string> modes{"horn.geo", "--solver", "modes", "--points", "3",
                                       "--band",   "9:11",     "--out", "out"};
  const auto with = [](std::vector<std::string> arguments, std::vector<std::string> more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  };
  std::vector<std::string> results{"band.csv", "index.html", "s11.csv",
                                   "s11.png",  "s11.svg",    "summary.json"};
  for (const char* chart :
       {"band_gain", "band_beamwidth", "band_cross_polar", "band_phase_centre", "band_copolar_map"})
    for (const char* extension : {".png", ".svg"})
      results.push_back(chart + std::string(extension));
  const auto with_pattern = [&](const std::string& stem) {
    std::vector<std::string> names = results;
    for (const char* extension : {".csv", ".png", ".svg"}) names.push_back(stem + extension);
    names.push_back("far_field_" + stem.substr(std::string("pattern_").size()) + ".csv");
    std::sort(names.begin(), names.end());
    return names;
  };
  // A stop's temporary, left by an earlier run.
  fs::create_directory(dir.file("out"));
  std::ofstream(dir.file("out/.summary.json.part-99999")) << "{";
  const struct {
    std::vector<std::string> arguments;
    std::string note;  // empty: none
    std::vector<std::string> left;
  } runs[] = {{with(modes, {"--freq", "9"}), "note: removed 1 file of an earlier run from out\n",
               with_pattern("pattern_9GHz")},
              {with(modes, {"--freq", "10"}), "note: removed 20 files of an earlier run from out\n",
               with_pattern("pattern_10GHz")},
              {{"horn.geo", "--dry-run", "--out", "out"},
               "note: removed 20 files of an earlier run from out\n",
               {"model.xml"}},
              {with(modes, {"--freq", "10"}), "note: removed 1 file of an earlier run from out\n",
               with_pattern("pattern_10GHz")}};
  for (const auto& [arguments, note, left] : runs) {
    const ToolRun run = run_tool(arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(note, 0), 0u) << run.out;
    EXPECT_EQ(names_in(dir.file("out")), left) << note;
  }
}

// Distinct pattern frequencies never share a file: 10 GHz and 10.0000001 GHz get a name each,
// and both files hold their pattern.
TEST(SimulateTool, CloseFrequenciesGetFilesOfTheirOwn) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const ToolRun run = run_tool({"horn.geo", "--solver", "modes", "--points", "3", "--band", "9:11",
                                "--freq", "10,10.0000001"},
                               dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json summary =
      nlohmann::json::parse(testsupport::read_file(dir.file("horn.sim/summary.json")));
  ASSERT_EQ(summary["patterns"].size(), 2u);
  EXPECT_NE(summary["patterns"][0]["frequency_ghz"], summary["patterns"][1]["frequency_ghz"]);
  for (const char* stem : {"pattern_10GHz", "pattern_10.0000001GHz"})
    for (const char* extension : {".csv", ".svg", ".png"}) {
      const std::string file = dir.file("horn.sim/") + stem + extension;
      ASSERT_TRUE(fs::exists(file)) << file;
      EXPECT_GT(fs::file_size(file), 1000u) << file;
    }
  EXPECT_EQ(csv_rows(testsupport::read_file(dir.file("horn.sim/pattern_10.0000001GHz.csv"))).size(),
            csv_rows(testsupport::read_file(dir.file("horn.sim/pattern_10GHz.csv"))).size());
}

}  // namespace

namespace {

// A design of bench/designs as corrhorn writes it, in `dir`.
std::string bench_design(const testsupport::TempDir& dir, const std::string& name) {
  fs::copy_file(std::string(SOURCE_DIR) + "/bench/designs/" + name + ".par",
                dir.file(name + ".par"));
  const std::string command = "cd '" + dir.path() + "' && printf 'y\\n" + name + ".par\\n' | '" +
                              CORRHORN_BINARY + "' > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return name + ".geo";
}

// The band's figures by mode matching: 21 frequencies from edge to edge in band.csv and
// summary.json, the reflector's half-angle from f/D, and a line for each pattern frequency.
TEST(SimulateTool, ModesBandFiguresForAReflector) {
  testsupport::TempDir dir;
  copy_to(readme_example, fs::path(dir.path()) / "horn.geo");
  const ToolRun run = run_tool({"horn.geo", "--solver", "modes", "--f-over-d", "0.5"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json summary =
      nlohmann::json::parse(testsupport::read_file(dir.file("horn.sim/summary.json")));
  // f/D 0.5: 2 atan(1 / 2) = 53.13 degrees.
  EXPECT_NEAR(summary["feed"]["half_angle_deg"].get<double>(), 53.130102, 1e-5);
  const nlohmann::json& band = summary["band"];
  ASSERT_EQ(band.size(), 21u);
  EXPECT_NEAR(band.front()["frequency_ghz"].get<double>(), 8.500013, 1e-6);
  EXPECT_NEAR(band.back()["frequency_ghz"].get<double>(), 11.500018, 1e-6);
  for (const nlohmann::json& row : band) {
    // Losses only: every factor between 0 and 1, the gain realized below the directivity.
    for (const char* factor : {"spillover", "illumination", "phase", "polarisation"}) {
      EXPECT_GT(row[factor].get<double>(), 0) << factor;
      EXPECT_LE(row[factor].get<double>(), 1 + 1e-9) << factor;
    }
    EXPECT_LT(row["realized_gain_dbi"].get<double>(), row["gain_dbi"].get<double>());
  }
  const std::vector<std::string> rows = [&] {
    std::vector<std::string> lines;
    std::istringstream text(testsupport::read_file(dir.file("horn.sim/band.csv")));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }();
  ASSERT_EQ(rows.size(), 22u);
  EXPECT_NE(rows[0].find(",phase_centre_mm,edge_taper_db,spillover,"), std::string::npos);
  EXPECT_NE(run.out.find("feed at 10.000 GHz: realized gain "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("; for a 53.1-degree reflector: edge taper "), std::string::npos);
}

// The phase centre of a wide-flare horn lies near its apex, that of a narrow one nearer its
// aperture (Olver, Clarricoats, Kishk & Shafai, "Microwave Horns and Feeds", ch. 7): two horns of a
// 1.5-wavelength aperture radius at 10 GHz, flared 50 and 25 degrees, their apexes
// a / tan(flare) behind the aperture.
TEST(SimulateTool, PhaseCentreMovesFromApertureToApexAsTheFlareWidens) {
  testsupport::TempDir dir;
  const double radius_mm = 1.5 * 29.9792458;
  const std::pair<const char*, double> horns[] = {{"flare50_ap1.5", 50}, {"flare25_ap1.5", 25}};
  double fraction_of_apex[2] = {};
  for (int n = 0; n < 2; ++n) {
    const std::string geometry = bench_design(dir, horns[n].first);
    const ToolRun run = run_tool({geometry, "--solver", "modes", "--freq", "10"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json summary = nlohmann::json::parse(
        testsupport::read_file(dir.file(std::string(horns[n].first) + ".sim/summary.json")));
    const double apex_mm = radius_mm / std::tan(horns[n].second * std::numbers::pi / 180);
    const nlohmann::json& middle = summary["band"][10];
    EXPECT_NEAR(middle["frequency_ghz"].get<double>(), 10, 1e-3);
    fraction_of_apex[n] = middle["phase_centre_mm"].get<double>() / apex_mm;
  }
  EXPECT_GT(fraction_of_apex[0], 0.75);  // wide: near the apex
  EXPECT_LT(fraction_of_apex[1], 0.5);   // narrow: nearer the aperture than the apex
}

}  // namespace
