// corrhorn-report's STEP and STL files of real horns: the STEP solid, read back, has the volume
// and surface area that Pappus's theorems give for the body's metal half-section; the STL is a
// closed mesh whose volume lies within the chordal tolerance of the solid's (|ΔV| ≤ δ·A).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "admesh_report.h"
#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "reference_profiles.h"
#include "step_readback.h"
#include "support/console_capture.h"
#include "tool_run.h"

namespace {

struct HornFile {
  const char* path;
  bool folds_back;  // the written outline runs back past the waveguide's end
};

void PrintTo(const HornFile& horn, std::ostream* out) { *out << horn.path; }

// The metal half-section in millimetres, as the model gives it.
std::vector<cad::ProfilePoint> metal_mm(const std::string& file) {
  const geometry_reader::LoadResult loaded = geometry_reader::load_file(file);
  const body::BodyBuild build = body::build_body(loaded.evaluated.horn);
  std::vector<cad::ProfilePoint> corners;
  if (!build.body) return corners;
  for (const body::Point& p : build.body->metal) {
    corners.push_back({p.z * build.body->mm_per_unit, p.r * build.body->mm_per_unit});
  }
  return corners;
}

class HornFiles : public ::testing::TestWithParam<HornFile> {};

TEST_P(HornFiles, StepSolidAndStlMeshMatchTheHalfSection) {
  const std::string file = std::string(SOURCE_DIR) + "/" + GetParam().path;
  const testsupport::TempDir dir;
  const reporttest::ToolRun run =
      reporttest::run_tool({file, "--step", "h.step", "--stl", "h.stl"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const bool said_closed =
      run.out.find(
          "h.step: the exterior outline folds back past the waveguide's end; the metal "
          "is closed there") != std::string::npos;
  EXPECT_EQ(said_closed, GetParam().folds_back) << run.out;

  const std::vector<cad::ProfilePoint> corners = metal_mm(file);
  ASSERT_FALSE(corners.empty());
  const double volume = cadtest::pappus_volume(corners);
  const double area = cadtest::pappus_area(corners);
  const cadtest::StepContents step = cadtest::read_step(dir.file("h.step"));
  ASSERT_TRUE(step.read);
  EXPECT_EQ(step.solids, 1);
  EXPECT_TRUE(step.valid);
  EXPECT_LT(std::abs(step.volume_mm3 / volume - 1), 1e-6)
      << "STEP " << step.volume_mm3 << " mm³, Pappus " << volume << " mm³";
  EXPECT_LT(std::abs(step.area_mm2 / area - 1), 1e-6)
      << "STEP " << step.area_mm2 << " mm², Pappus " << area << " mm²";

  if (!cadtest::have_admesh()) GTEST_SKIP() << "admesh is not installed";
  const std::string report = cadtest::admesh_report(dir, dir.file("h.stl"));
  ASSERT_FALSE(report.empty());
  EXPECT_TRUE(cadtest::is_closed_mesh(report));
  const std::optional<double> stl_volume = cadtest::value_after(report, "Volume");
  ASSERT_TRUE(stl_volume) << report;
  constexpr double default_tolerance_mm = 0.01;
  EXPECT_LE(std::abs(*stl_volume - step.volume_mm3), default_tolerance_mm * step.area_mm2)
      << "STL " << *stl_volume << " mm³, STEP " << step.volume_mm3 << " mm³";
  std::printf("%s: STEP %.6f mm³ %.6f mm², Pappus %.6f mm³ %.6f mm², STL %.6f mm³, %.0f facets\n",
              GetParam().path, step.volume_mm3, step.area_mm2, volume, area, *stl_volume,
              cadtest::value_after(report, "Number of facets").value_or(0));
}

INSTANTIATE_TEST_SUITE_P(
    Designs, HornFiles,
    ::testing::Values(HornFile{"tests/cases/example_console_mm/expected/files/horn.geo", true},
                      HornFile{"tests/report/data/forty_sections_mm.geo", true},
                      HornFile{"tests/horn/body/data/flare45_mm.geo", false},
                      HornFile{"tests/cases/nslot10_metres_exterior/expected/files/ten.geo",
                               false}),
    [](const auto& info) { return std::to_string(info.index); });

// The wide-flare horn (45 degrees, one wavelength) at a tolerance of 10 nm would need millions of
// facets: refused at once with the figure and the tolerance that fits, no file left, status 2.
// Its STEP file, asked for in the same run, is still written.
TEST(HornFilesRefused, StlToleranceTooFine) {
  const testsupport::TempDir dir;
  const reporttest::ToolRun run =
      reporttest::run_tool({std::string(SOURCE_DIR) + "/tests/horn/body/data/flare45_mm.geo",
                            "--stl", "h.stl", "--stl-tolerance", "1e-5", "--step", "h.step"},
                           dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("h.stl: not written: the STL mesh at a tolerance of 0.00001 mm would "
                         "have about "),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("facets, more than the limit of 1000000; a tolerance of 0.00015 mm or "
                         "more fits"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("h.stl")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("h.step")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A file from which no horn can be built writes no CAD file and says why.
TEST(HornFilesRefused, NegativeRidgeNoSolid) {
  const testsupport::TempDir dir;
  const reporttest::ToolRun run = reporttest::run_tool(
      {std::string(SOURCE_DIR) +
           "/tests/cases/nslot9_feet_negative_ridge_no_exterior/expected/files/nine.geo",
       "--step", "h.step", "--stl", "h.stl"},
      dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no horn can be built from this file"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("h.step")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("h.stl")));
}

}  // namespace
