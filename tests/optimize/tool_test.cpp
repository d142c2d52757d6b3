// corrhorn-optimize run as a program: a small requirement set met, one that cannot be met, a
// narrow one met, a gain target hit by the polish, bad requirements refused, the chosen horn's
// geometry file byte for byte as corrhorn writes it, the same seed giving the same search on any
// thread count, and a stop writing the best so far.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/console_capture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ProgramRun;

// The last argument is shell text that goes in front of the program's command, so it can wrap the
// run as well as set variables; the interrupt test passes a timeout command this way.
ProgramRun run_optimize(const std::vector<std::string>& arguments, const fs::path& directory,
                        const std::string& environment = "") {
  return testsupport::run_program(OPTIMIZE_BINARY, arguments, directory, environment);
}

// A 20 % band around 10 GHz, gain 14 to 20 dBi across it, the cross-polar peak below -15 dB, the
// aperture at most 45 mm: a corrugated horn of one to one and a half wavelengths meets it.
const std::vector<std::string> small_met_set = {
    "--band",   "9:11", "--gain",    "14:20", "--cross-polar", "-15", "--max-aperture", "45",
    "--budget", "16",   "--threads", "2",     "--out",         "horn"};

// One search serves all the tests of this fixture. They share its folder and its captured output,
// so a test that changes the folder has to leave files the others can still accept.
class OptimizeToolMet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder comes first because the run needs its path. Both are static pointers since gtest
    // makes a new fixture object for each test, while this function runs once before the first of
    // them.
    dir_ = new testsupport::TempDir;
    run_ = new ProgramRun(run_optimize(small_met_set, dir_->path()));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  static testsupport::TempDir* dir_;
  static ProgramRun* run_;
};

testsupport::TempDir* OptimizeToolMet::dir_ = nullptr;
ProgramRun* OptimizeToolMet::run_ = nullptr;

TEST_F(OptimizeToolMet, SmallRequirementSetIsMetAndEveryFileWritten) {
  // Status 0 stands for a search that met every requirement. The other tests here expect 1 for a
  // requirement missed, 2 for a refusal and 130 for an interrupt.
  ASSERT_EQ(run_->status, 0) << run_->out << run_->err;
  // Two of these texts stop just before the measured figures, so the test holds the wording and
  // the verdict but not the exact numbers the search arrives at.
  for (const char* line :
       {"requirement gain 14.00 dBi to 20.00 dBi across the band: met, ",
        "requirement cross-polar peak at most -15.00 dB across the band: met, ",
        "every requirement met by design ", "design: waveguide radius ", "results: horn"})
    EXPECT_NE(run_->out.find(line), std::string::npos) << line << " in\n" << run_->out;
  for (const char* file : {"horn.par", "horn.geo", "candidates.csv", "front.csv", "front.svg",
                           "front.png", "summary.json", "s11.csv", "band.csv", "index.html"})
    EXPECT_TRUE(fs::exists(dir_->file(std::string("horn/") + file))) << file;
  // A header and one line per design evaluated, at most the budget.
  const std::string csv = testsupport::read_file(dir_->file("horn/candidates.csv"));
  // Counting line ends gives the header plus one per design. With a budget of 16 that is at most
  // 17, and 2 is the least that shows a design was evaluated at all.
  const auto lines = std::count(csv.begin(), csv.end(), '\n');
  EXPECT_GE(lines, 2);
  EXPECT_LE(lines, 17);
}

TEST_F(OptimizeToolMet, GeometryFileIsByteForByteWhatCorrhornWritesFromTheParameterFile) {
  ASSERT_EQ(run_->status, 0) << run_->err;
  testsupport::TempDir again;
  // Only the parameter file is copied into a fresh folder, so the horn.geo read below can come
  // from nowhere but the corrhorn run.
  fs::copy_file(dir_->file("horn/horn.par"), again.file("horn.par"));
  // The prefix pipes two answers into corrhorn's standard input: y, then the name of the parameter
  // file. The doubled backslashes leave \n in the command for printf to turn into line ends.
  const ProgramRun corrhorn =
      testsupport::run_program(CORRHORN_BINARY, {}, again.path(), "printf 'y\\nhorn.par\\n' |");
  ASSERT_EQ(corrhorn.status, 0) << corrhorn.out << corrhorn.err;
  const std::string written = testsupport::read_file(again.file("horn.geo"));
  // Two empty texts would compare equal, so the file has to hold something before the comparison
  // means anything.
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written, testsupport::read_file(dir_->file("horn/horn.geo")));
}

// Runs again in the folder the whole fixture shares. Because arguments and seed are the same, the
// files left behind match those of the first run and the other tests hold in either order.
TEST_F(OptimizeToolMet, SecondRunReplacesTheFirstRunsFiles) {
  ASSERT_EQ(run_->status, 0) << run_->err;
  // Read before the second run, which replaces this file.
  const std::string first = testsupport::read_file(dir_->file("horn/candidates.csv"));
  const ProgramRun again = run_optimize(small_met_set, dir_->path());
  EXPECT_EQ(again.status, 0) << again.err;
  // Searching backwards from position 0 can only match at the very start, so this asks that the
  // note be the first thing printed.
  EXPECT_EQ(again.out.rfind("note: removed ", 0), 0u) << again.out;
  EXPECT_NE(again.out.find(" files of an earlier run from horn\n"), std::string::npos);
  // The same input and seed: the same designs.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(testsupport::read_file(dir_->file("horn/candidates.csv")), first);
}

// 30 dBi needs an aperture of about ten wavelengths; one wavelength (30 mm at 10 GHz) gives
// under 20.
TEST(OptimizeTool, UnreachableGainIsNamedAsTheBindingRequirement) {
  testsupport::TempDir dir;
  // A single gain is a target with a tolerance of 0.50 dB, judged at the middle of the band: (9 +
  // 11) / 2 = 10 GHz.
  const ProgramRun run = run_optimize({"--band", "9:11", "--gain", "30", "--max-aperture", "30",
                                       "--budget", "8", "--threads", "2", "--out", "horn"},
                                      dir.path());
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  // The text ends before the number of designs tried, so the test fixes that none of them met the
  // gain but not how many there were.
  EXPECT_NE(run.out.find("no design meets every requirement: the binding one is gain 30.00 dBi "
                         "+-0.50 dB at 10 GHz (met by 0 of "),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("requirement gain 30.00 dBi +-0.50 dB at 10 GHz: missed by "),
            std::string::npos)
      << run.out;
  // A missed requirement still leaves a result: the chosen design's parameter file is written
  // although the status is 1.
  EXPECT_TRUE(fs::exists(dir.file("horn/horn.par")));
}

// 40 designs: the Latin hypercube, NSGA-II's generations and the compass search's polish.
TEST(OptimizeTool, SameSeedGivesTheSameSearchOnOneThreadOrTwo) {
  testsupport::TempDir dir;
  const std::vector<std::string> set = {"--band",   "9:11", "--beamwidth",    "60",
                                        "--budget", "40",   "--max-aperture", "45",
                                        "--seed",   "7"};
  std::vector<std::string> one = set, two = set;
  for (auto [arguments, threads, out] :
       {std::tuple{&one, "1", "one"}, std::tuple{&two, "2", "two"}}) {
    arguments->insert(arguments->end(), {"--threads", threads, "--out", out});
    const ProgramRun run = run_optimize(*arguments, dir.path());
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.err;
    EXPECT_EQ(run.out.find(" and a polish of 0 "), std::string::npos) << run.out;
  }
  const std::string first = testsupport::read_file(dir.file("one/candidates.csv"));
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, testsupport::read_file(dir.file("two/candidates.csv")));
  EXPECT_EQ(testsupport::read_file(dir.file("one/horn.par")),
            testsupport::read_file(dir.file("two/horn.par")));
}

// An edge taper of -12 dB at 35 degrees across 9 to 11 GHz: 24 of the 1024 designs of a grid of
// four values a variable over the same bounds meet it (bench/optimize_comparison.md); the search
// meets it within a hundred designs, the ones that miss it ranked behind.
TEST(OptimizeTool, NarrowTaperRequirementIsMetWithinAHundredDesigns) {
  testsupport::TempDir dir;
  const ProgramRun run = run_optimize({"--band", "9:11", "--taper", "-12@35", "--corrugations", "6",
                                       "--budget", "100", "--threads", "2", "--out", "horn"},
                                      dir.path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("every requirement met by design "), std::string::npos) << run.out;
}

// The beam errors of the designs in candidates.csv that meet every requirement.
std::vector<double> beam_errors_meeting_all(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    rows.push_back(cells);
  }
  if (rows.empty()) return {};
  const auto column = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(rows[0].begin(), rows[0].end(), name) -
                                    rows[0].begin());
  };
  const std::size_t error = column("beam_error"), met = column("requirements_met");
  std::vector<double> errors;
  for (std::size_t n = 1; n < rows.size(); ++n) {
    if (rows[n].size() <= std::max(error, met)) continue;
    const std::string& said = rows[n][met];  // "2 of 2"
    const std::size_t of = said.find(" of ");
    if (of != std::string::npos && said.substr(0, of) == said.substr(of + 4))
      errors.push_back(std::stod(rows[n][error]));
  }
  return errors;
}

// A gain target is a root along the aperture and then the flare: the polish's secant steps bring
// a design meeting every requirement within a thousandth of a dB of it, where NSGA-II's nearest
// lies several thousandths away.
TEST(OptimizeTool, PolishBringsTheGainWithinAThousandthOfADecibelOfItsTarget) {
  testsupport::TempDir dir;
  const ProgramRun run = run_optimize({"--band", "9:11", "--gain", "16", "--max-aperture", "45",
                                       "--budget", "60", "--threads", "2", "--out", "horn"},
                                      dir.path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<double> errors =
      beam_errors_meeting_all(testsupport::read_file(dir.file("horn/candidates.csv")));
  ASSERT_FALSE(errors.empty());
  EXPECT_LE(*std::min_element(errors.begin(), errors.end()), 1e-3);
}

TEST(OptimizeTool, InterruptEndsTheSearchAndWritesTheBestSoFar) {
  testsupport::TempDir dir;
  // The budget is far larger than six seconds are expected to use up, so the interrupt should
  // arrive in mid-search. Without --preserve-status, timeout would return its own 124 in place of
  // the program's status.
  const ProgramRun run = run_optimize({"--band", "9:11", "--gain", "16", "--max-aperture", "45",
                                       "--budget", "100000", "--threads", "2", "--out", "horn"},
                                      dir.path(), "timeout --preserve-status -s INT 6");
  // 130 is the usual shell status for an interrupt: 128 plus signal number 2.
  EXPECT_EQ(run.status, 130) << run.out << run.err;
  EXPECT_NE(run.out.find("(stopped on request)"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(dir.file("horn/horn.par")));
  EXPECT_TRUE(fs::exists(dir.file("horn/horn.geo")));
}

// Refused before any work: status 2, one line naming the fault, nothing written.
struct BadCase {
  std::vector<std::string> arguments;
  // Part of the expected error text, looked for anywhere in standard error.
  std::string message;
};

TEST(OptimizeToolRefuses, BadRequirementsWithStatusTwoAndNothingWritten) {
  const BadCase cases[] = {
      {{"--band", "11:9", "--gain", "15"}, "--band 11:9: expected F1:F2 in GHz"},
      {{"--band", "10:10", "--gain", "15"}, "--band 10:10: expected F1:F2 in GHz"},
      {{"--band", "9:inf", "--gain", "15"}, "--band 9:inf: expected F1:F2 in GHz"},
      {{"--band", "9:nan", "--gain", "15"}, "--band 9:nan: expected F1:F2 in GHz"},
      {{"--band", "9:11"}, "no requirement: give --gain"},
      {{"--band", "9:11", "--gain", "2"}, "--gain 2: below the "},
      {{"--band", "9:11", "--gain", "15", "--beamwidth", "40"}, "give one beam target at most"},
      {{"--band", "9:11", "--taper", "12@35"}, "--taper 12@35: expected T@A"},
      {{"--band", "9:11", "--s11", "3"}, "--s11 3: expected dB below 0"},
      {{"--band", "9:11", "--gain", "15", "--flare", "0:30"}, "--flare 0:30: expected degrees"},
      {{"--band", "9:11", "--gain", "15", "--flare", "20:95"}, "--flare 20:95: expected degrees"},
      {{"--band", "9:11", "--gain", "15", "--corrugations", "0:5"}, "--corrugations 0:5: "},
      {{"--band", "9:11", "--gain", "15", "--corrugations", "4.5"}, "--corrugations 4.5: "},
      {{"--band", "9:11", "--gain", "15", "--waveguide", "-3"}, "--waveguide -3: expected R"},
      // TE11 cutoff of a 5 mm radius: 1.84118 c / (2 pi 5 mm) = 17.5698 GHz.
      {{"--band", "9:11", "--gain", "15", "--waveguide", "5"},
       "--waveguide 5: its TE11 cutoff 17.5698"},
      {{"--band", "9:11", "--gain", "15", "--ridge", "0"}, "--ridge 0: expected a length"},
      {{"--band", "9:11", "--gain", "15", "--max-aperture", "1"}, "--max-aperture 1: leaves no"},
      {{"--band", "9:11", "--gain", "15", "--max-length", "1e999"}, "--max-length 1e999: expected"},
      {{"--band", "9:11", "--gain", "15", "--budget", "7"}, "--budget 7: expected N designs"},
      {{"--band", "9:11", "--gain", "15", "--budget", "0s"}, "--budget 0s: expected N designs"},
      {{"--band", "9:11", "--gain", "15", "--unit", "yd"}, "--unit"},
      {{"--band", "4:12", "--gain", "15"}, "no single-mode input waveguide carries the whole band"},
      {{"--band", "9:11", "--gain", "15", "--verify-mesh", "fine"},
       "--verify-mesh requires --verify"},
      {{"--band", "9:11", "--gain", "15", "--verify", "--verify-mesh", "huge"},
       "--verify-mesh: huge is not one of coarse, extra-fine, fine, normal"},
  };
  for (const BadCase& bad : cases) {
    testsupport::TempDir dir;
    std::vector<std::string> arguments = bad.arguments;
    arguments.insert(arguments.end(), {"--out", "horn"});
    const ProgramRun run = run_optimize(arguments, dir.path());
    EXPECT_EQ(run.status, 2) << bad.message << "\n" << run.err;
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << bad.message;
    EXPECT_FALSE(fs::exists(dir.file("horn"))) << bad.message;
  }
}

// --verify runs the engine on the mesh asked, its time steps those corrhorn-simulate plans for that
// mesh, and prints both solvers' figures side by side. The engine, an independent solver, puts the
// directivity within 1 dB of mode matching's even on its coarse mesh (0.2 to 0.4 dB here).
TEST(OptimizeTool, VerifyRunsTheEngineOnTheMeshAskedAndPrintsBothSolvers) {
  testsupport::TempDir dir;
  const ProgramRun run =
      run_optimize({"--band", "9:11", "--gain", "14:20", "--max-aperture", "45", "--budget", "16",
                    "--threads", "2", "--verify", "--verify-mesh", "coarse", "--out", "horn"},
                   dir.path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("verify: the chosen horn by the openEMS engine on its coarse mesh"),
            std::string::npos)
      << run.out;

  const ProgramRun plan =
      testsupport::run_program(SIMULATE_BINARY,
                               {"--solver", "fdtd", "--dry-run", "--mesh", "coarse", "--band",
                                "9:11", "--freq", "9,10,11", "--out", "plan", "horn/horn.geo"},
                               dir.path());
  ASSERT_EQ(plan.status, 0) << plan.err;
  const std::string steps_key = "time steps: ";
  const std::size_t at = plan.out.find(steps_key);
  ASSERT_NE(at, std::string::npos) << plan.out;
  const std::string steps = plan.out.substr(
      at + steps_key.size(), plan.out.find(' ', at + steps_key.size()) - at - steps_key.size());
  EXPECT_NE(run.err.find(" of " + steps + ", energy "), std::string::npos)
      << steps << " steps planned; the engine said\n"
      << run.err;

  for (const char* ghz : {"9", "10", "11"}) {
    const std::string key = std::string("gain at ") + ghz + " GHz: mode matching ";
    const std::size_t line = run.out.find(key);
    ASSERT_NE(line, std::string::npos) << key << " in\n" << run.out;
    double modes_dbi = 0, engine_dbi = 0;
    std::istringstream in(run.out.substr(line + key.size()));
    std::string unit, word;
    in >> modes_dbi >> unit >> word >> engine_dbi;
    EXPECT_EQ(word, "engine") << run.out;
    EXPECT_NEAR(engine_dbi, modes_dbi, 1.0) << ghz << " GHz";
  }
}

TEST(OptimizeToolRefuses, FolderHoldingAnotherProgramsFile) {
  testsupport::TempDir dir;
  // The stream that writes the note is a temporary, so the file is complete and closed before the
  // program starts.
  fs::create_directory(dir.file("horn"));
  { std::ofstream(dir.file("horn/notes.txt")) << "mine\n"; }
  const ProgramRun run =
      run_optimize({"--band", "9:11", "--gain", "15", "--out", "horn"}, dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("the folder holds notes.txt, which corrhorn-optimize does not write"),
            std::string::npos)
      << run.err;
  // Refusing is not enough: the user's file must also keep its contents.
  EXPECT_EQ(testsupport::read_file(dir.file("horn/notes.txt")), "mine\n");
}

}  // namespace
