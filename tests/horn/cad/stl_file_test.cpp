// The binary STL, checked by admesh: a closed, consistently oriented surface in one part whose
// volume approaches the solid's as the chordal tolerance shrinks.
//
// Bound: every facet lies within the tolerance δ of the surface, so the enclosed volume differs
// from the solid's by at most δ times the surface area A: |V_stl − V_step| ≤ δ·A.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "admesh_report.h"
#include "horn/cad/cad.h"
#include "reference_profiles.h"
#include "step_readback.h"
#include "support/console_capture.h"

namespace {

using cadtest::admesh_report;
using cadtest::ReferenceProfile;
using cadtest::value_after;

class StlFile : public ::testing::TestWithParam<ReferenceProfile> {};

TEST_P(StlFile, IsClosedAndItsVolumeConvergesToTheSolid) {
  if (!cadtest::have_admesh()) GTEST_SKIP() << "admesh is not installed";
  const ReferenceProfile& profile = GetParam();
  const testsupport::TempDir dir;
  const cad::MadeSolid made = cad::make_solid(profile.corners);
  ASSERT_TRUE(made.outcome.ok()) << made.outcome.detail;
  const std::string step_path = dir.file("solid.step");
  ASSERT_TRUE(cad::write_step(step_path, made.solid).ok());
  const cadtest::StepContents step = cadtest::read_step(step_path);
  ASSERT_TRUE(step.read);

  double previous_error = INFINITY;
  for (const double tolerance : {0.01, 0.002}) {
    SCOPED_TRACE("tolerance " + std::to_string(tolerance) + " mm");
    const std::string stl = dir.file("solid.stl");
    const cad::Outcome written = cad::write_stl(stl, made.solid, tolerance);
    ASSERT_TRUE(written.ok()) << written.detail;
    const std::string report = admesh_report(dir, stl);
    ASSERT_FALSE(report.empty()) << "admesh failed on " << stl;
    EXPECT_TRUE(cadtest::is_closed_mesh(report));
    const std::optional<double> volume = value_after(report, "Volume");
    ASSERT_TRUE(volume) << report;
    const double error = std::abs(*volume - step.volume_mm3);
    EXPECT_LE(error, tolerance * step.area_mm2)
        << "STL " << *volume << " mm³, STEP " << step.volume_mm3 << " mm³";
    EXPECT_LT(error, previous_error);
    previous_error = error;
    std::printf(
        "%s, tolerance %g mm: %.0f facets, volume STL %.6f, STEP %.6f, |diff| %.4g <= %.4g\n",
        profile.name.c_str(), tolerance, value_after(report, "Number of facets").value_or(0),
        *volume, step.volume_mm3, error, tolerance * step.area_mm2);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, StlFile, ::testing::ValuesIn(cadtest::reference_profiles()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
