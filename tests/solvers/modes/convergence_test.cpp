// Convergence of a face's dominant reflection with the number of modes, the counts of
// the regions kept in proportion to their sizes by one cutoff limit (relative
// convergence). No published figure is used: the reference is the limit itself.
#include <complex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solvers/modes/modes.h"

namespace {

struct FaceCase {
  const char* name;
  double inner_bore;
  double slot_inner;  // 0: no slot
  double outer_bore;
  double slot_depth;
  double frequency;
};

// TE11 reflection at the face with `count` modes in the larger bore.
std::complex<double> dominant_reflection(const FaceCase& c, int count) {
  const modes::Guide inner{0.0, c.inner_bore}, outer{0.0, c.outer_bore};
  const double limit = modes::cutoff_limit(outer, count), k = modes::wavenumber(c.frequency);
  const auto z = [k](const std::vector<modes::Mode>& ms) {
    return modes::wave_impedances(ms, modes::axial_wavenumbers(ms, k), k);
  };
  const std::vector<modes::Mode> mi = modes::guide_modes(inner, limit);
  const std::vector<modes::Mode> mo = modes::guide_modes(outer, limit);
  if (c.slot_inner == 0.0)
    return modes::step(modes::coupling(inner, mi, mo), z(mi), z(mo)).s11(0, 0);
  const modes::Guide slot{c.slot_inner, c.outer_bore};
  const std::vector<modes::Mode> ms = modes::guide_modes(slot, limit);
  Eigen::MatrixXd x(mi.size() + ms.size(), mo.size());
  x << modes::coupling(inner, mi, mo), modes::coupling(slot, ms, mo);
  Eigen::VectorXcd z_small(x.rows());
  z_small << z(mi), z(ms);
  const modes::Gsm s =
      modes::terminate(modes::step(x, z_small, z(mo)), mi.size(),
                       modes::shorted(modes::axial_wavenumbers(ms, k), c.slot_depth));
  return s.s11(0, 0);
}

class Convergence : public ::testing::TestWithParam<FaceCase> {};

// The distance of S11 from its value with 256 modes in the larger bore falls below
// 1e-3 (-60 dB) by 32 modes and below 1e-4 by 128, and never grows back above the
// distance at 16 modes.
TEST_P(Convergence, DominantReflectionSettlesAsModesDouble) {
  const FaceCase& c = GetParam();
  const int counts[] = {16, 32, 64, 128, 256};
  std::vector<std::complex<double>> s11;
  for (const int count : counts) {
    s11.push_back(dominant_reflection(c, count));
    RecordProperty("S11 with " + std::to_string(count) + " modes",
                   std::to_string(s11.back().real()) + " " + std::to_string(s11.back().imag()));
  }
  const auto distance = [&](std::size_t i) { return std::abs(s11[i] - s11.back()); };
  EXPECT_LT(distance(1), 1e-3) << c.name << ", 32 modes";
  EXPECT_LT(distance(3), 1e-4) << c.name << ", 128 modes";
  for (std::size_t i = 1; i + 1 < s11.size(); ++i)
    EXPECT_LT(distance(i), distance(0)) << c.name << ", " << counts[i] << " modes";
}

INSTANTIATE_TEST_SUITE_P(
    Faces, Convergence,
    ::testing::Values(FaceCase{"step_11_to_16_mm", 0.011, 0.0, 0.016, 0.0, 10e9},
                      FaceCase{"step_11_to_25_mm", 0.011, 0.0, 0.025, 0.0, 12e9},
                      FaceCase{"slotted_face_quarter_wave", 0.011, 0.012, 0.015, 0.0075, 10e9},
                      FaceCase{"slotted_face_half_wave", 0.023, 0.024, 0.027, 0.015, 10e9}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
