// corrhorn-report's CAD files: each way a file is not written gives its own status and a detail
// naming what failed, and a written file is the metal scaled to millimetres.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

#include "horn/body/body.h"
#include "report/cad_writer.h"
#include "support/console_capture.h"

namespace {

// A ring of rectangular section, 5 long and 2 thick, 10 from the axis, in centimetres.
body::HornBody ring_body() {
  body::HornBody body;
  body.unit = "cm";
  body.mm_per_unit = 10;
  body.metal = {{0, 10}, {5, 10}, {5, 12}, {0, 12}};
  return body;
}

struct CadCase {
  std::string name;
  body::Polygon metal;
  std::string file;  // in a fresh folder
  double tolerance_mm;
  report::CadFileStatus status;
  std::string detail_words;
};

void PrintTo(const CadCase& c, std::ostream* out) { *out << c.name; }

// A zigzag of more corners than a solid may have.
body::Polygon many_corners() {
  body::Polygon metal;
  for (int i = 0; i <= 20'000; ++i) metal.push_back({i * 0.001, 10.0 + i % 2});
  return metal;
}

const std::vector<CadCase> cad_cases = {
    {"written", ring_body().metal, "horn", 0.01, report::CadFileStatus::ok, ""},
    {"metal_below_axis",
     {{0, 1}, {5, -1}, {5, 2}},
     "horn",
     0.01,
     report::CadFileStatus::no_solid,
     "negative radius"},
    {"missing_folder", ring_body().metal, "missing/horn", 0.01, report::CadFileStatus::not_written,
     "missing/horn.st"},
    {"too_many_corners", many_corners(), "horn", 0.01, report::CadFileStatus::too_large,
     "20001 corners, more than the limit of 20000"},
};

class CadFile : public ::testing::TestWithParam<CadCase> {};

TEST_P(CadFile, StepAndStlGiveTheStatusAndSayWhere) {
  const CadCase& c = GetParam();
  const testsupport::TempDir dir;
  body::HornBody body = ring_body();
  body.metal = c.metal;
  for (const std::string extension : {".step", ".stl"}) {
    const std::string path = dir.file(c.file + extension);
    const report::CadFileResult result = extension == ".step"
                                             ? report::write_step_file(path, body)
                                             : report::write_stl_file(path, body, c.tolerance_mm);
    EXPECT_EQ(result.status, c.status) << extension << ": " << result.detail;
    EXPECT_EQ(result.ok(), c.status == report::CadFileStatus::ok);
    EXPECT_NE(result.detail.find(c.detail_words), std::string::npos) << result.detail;
    EXPECT_EQ(std::filesystem::exists(path), result.ok()) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CadFile, ::testing::ValuesIn(cad_cases),
                         [](const auto& info) { return info.param.name; });

TEST(CadFile, StlToleranceThatIsNoLengthIsItsOwnStatus) {
  const testsupport::TempDir dir;
  for (const double tolerance : {0.0, std::numeric_limits<double>::infinity()}) {
    const report::CadFileResult result =
        report::write_stl_file(dir.file("horn.stl"), ring_body(), tolerance);
    EXPECT_EQ(result.status, report::CadFileStatus::bad_tolerance) << tolerance;
    EXPECT_NE(result.detail.find("tolerance"), std::string::npos) << result.detail;
  }
}

// A tolerance too fine for the facet limit is refused before any meshing, and says which fits.
TEST(CadFile, StlMeshBeyondTheFacetLimitIsRefused) {
  const testsupport::TempDir dir;
  const report::CadFileResult result =
      report::write_stl_file(dir.file("horn.stl"), ring_body(), 1e-6);
  EXPECT_EQ(result.status, report::CadFileStatus::too_large);
  EXPECT_NE(result.detail.find("horn.stl: not written: the STL mesh at a tolerance of 0.000001 mm "
                               "would "),
            std::string::npos)
      << result.detail;
  EXPECT_NE(result.detail.find("mm or more fits"), std::string::npos) << result.detail;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The ring's 5 cm length and 12 cm outer radius come out as 50 mm and 120 mm: the mesh's corners
// lie on the surface, so its extent is the solid's.
TEST(CadFile, StlIsInMillimetres) {
  const testsupport::TempDir dir;
  const std::string path = dir.file("horn.stl");
  ASSERT_TRUE(report::write_stl_file(path, ring_body(), 0.01).ok());
  const std::string stl = testsupport::read_file(path);
  ASSERT_GT(stl.size(), 84u);
  std::uint32_t facets = 0;
  std::memcpy(&facets, stl.data() + 80, sizeof facets);
  ASSERT_EQ(stl.size(), 84u + 50u * facets);
  double z_low = 1e9, z_high = -1e9, r_high = 0;
  for (std::uint32_t i = 0; i < facets; ++i) {
    for (int corner = 0; corner < 3; ++corner) {
      float xyz[3];
      std::memcpy(xyz, stl.data() + 84 + 50 * i + 12 + 12 * corner, sizeof xyz);
      z_low = std::min(z_low, double(xyz[2]));
      z_high = std::max(z_high, double(xyz[2]));
      r_high = std::max(r_high, std::hypot(double(xyz[0]), double(xyz[1])));
    }
  }
  EXPECT_NEAR(z_low, 0, 1e-4);
  EXPECT_NEAR(z_high, 50, 1e-4);
  EXPECT_NEAR(r_high, 120, 1e-4);
}

}  // namespace
