// Mode norms and coupling integrals: closed forms against quadrature, and Bessel's
// inequality for the expansion of one guide's mode in another's.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "solvers/modes/modes.h"
#include "tests/solvers/modes/std_fields.h"

namespace {

using modes::Guide;
using modes_test::overlaps_by_quadrature;

struct GuideCase {
  const char* name;
  Guide guide;
  double cutoff_max;
};

class ModeSet : public ::testing::TestWithParam<GuideCase> {};

// The Gram matrix of a guide's modes, by quadrature: orthonormal.
TEST_P(ModeSet, AreOrthonormal) {
  const auto& [name, guide, cutoff_max] = GetParam();
  const std::vector<modes::Mode> ms = modes::guide_modes(guide, cutoff_max);
  ASSERT_GE(ms.size(), 6u) << name;
  const Eigen::MatrixXd gram = overlaps_by_quadrature(guide, ms, ms);
  for (std::size_t i = 0; i < ms.size(); ++i)
    for (std::size_t j = 0; j <= i; ++j)
      EXPECT_NEAR(gram(i, j), i == j ? 1.0 : 0.0, 1e-10) << name << " modes " << i << ", " << j;
}

// The tangential electric field vanishes on the walls: e_phi = 0 at both radii.
TEST_P(ModeSet, MeetTheWalls) {
  const auto& [name, guide, cutoff_max] = GetParam();
  for (const modes::Mode& m : modes::guide_modes(guide, cutoff_max)) {
    const double scale = 1.0 / guide.outer;  // size of a unit-power field
    EXPECT_NEAR(modes::radial_field(m, guide.outer).e_phi, 0.0, 1e-10 * scale) << name;
    if (guide.inner > 0.0) {
      EXPECT_NEAR(modes::radial_field(m, guide.inner).e_phi, 0.0, 1e-10 * scale) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Guides, ModeSet,
                         ::testing::Values(GuideCase{"circle", {0.0, 0.02}, 1500.0},
                                           GuideCase{"thin slot", {0.03, 0.036}, 2500.0},
                                           GuideCase{"wide slot", {0.01, 0.04}, 600.0}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

struct PairCase {
  const char* name;
  Guide inside;
  Guide outside;
  double cutoff_max;
};

class Coupling : public ::testing::TestWithParam<PairCase> {};

TEST_P(Coupling, ClosedFormsMatchQuadrature) {
  const auto& [name, inside, outside, cutoff_max] = GetParam();
  const std::vector<modes::Mode> a = modes::guide_modes(inside, cutoff_max);
  const std::vector<modes::Mode> b = modes::guide_modes(outside, cutoff_max);
  const Eigen::MatrixXd x = modes::coupling(inside, a, b);
  const Eigen::MatrixXd reference = overlaps_by_quadrature(inside, a, b);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j)
      EXPECT_NEAR(x(i, j), reference(i, j), 1e-10) << name << " modes " << i << ", " << j;
}

// Bessel's inequality: a mode of the inner guide, extended by zero, has at most unit
// norm in the outer guide's basis, and the basis is complete, so the sum of squares
// rises towards 1 as the outer guide's modes are added (slowly: the field jumps at
// the rim, so its coefficients fall off only like 1/n).
TEST_P(Coupling, ExpansionObeysBesselsInequality) {
  const auto& [name, inside, outside, cutoff_max] = GetParam();
  const std::vector<modes::Mode> a = modes::guide_modes(inside, cutoff_max);
  double before = 0.0;
  for (const double reach : {1.0, 4.0, 16.0}) {
    const std::vector<modes::Mode> b = modes::guide_modes(outside, reach * cutoff_max);
    const Eigen::MatrixXd x = modes::coupling(inside, a, b);
    const double lowest = x.row(0).squaredNorm();
    EXPECT_LE(x.rowwise().squaredNorm().maxCoeff(), 1.0 + 1e-12) << name;
    EXPECT_GT(lowest, before) << name;
    before = lowest;
  }
  EXPECT_GT(before, 0.99) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Coupling,
    ::testing::Values(PairCase{"circle_in_circle", {0.0, 0.012}, {0.0, 0.02}, 1200.0},
                      PairCase{"slot_in_circle", {0.015, 0.02}, {0.0, 0.02}, 1500.0},
                      PairCase{"slot_inside_wall", {0.014, 0.018}, {0.0, 0.02}, 1500.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Coupling a guide with itself goes through the equal-cutoff path: the identity.
TEST(Coupling, OfAGuideWithItselfIsTheIdentity) {
  for (const Guide g : {Guide{0.0, 0.02}, Guide{0.015, 0.02}}) {
    const std::vector<modes::Mode> ms = modes::guide_modes(g, 1500.0);
    const Eigen::MatrixXd x = modes::coupling(g, ms, ms);
    EXPECT_LT((x - Eigen::MatrixXd::Identity(x.rows(), x.cols())).cwiseAbs().maxCoeff(), 1e-10);
  }
}

}  // namespace
