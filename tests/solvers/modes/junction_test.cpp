// The junctions of the horn: a step between circular guides, the step face with its
// slot (three-port, and with the slot shorted), uniform guides and the slot's short.
#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solvers/modes/analysis.h"
#include "solvers/modes/modes.h"
#include "tests/solvers/modes/gsm_checks.h"

namespace {

using modes::Guide;
using modes::Mode;
using modes_test::concatenated;
using modes_test::power_residual;
using modes_test::propagating;
using modes_test::reciprocity_residual;

Eigen::VectorXcd impedances(const std::vector<Mode>& ms, double k) {
  return modes::wave_impedances(ms, modes::axial_wavenumbers(ms, k), k);
}

// A face between an inner bore and a larger one, with an optional slot; the modes
// keep a common cutoff limit, set by the larger bore's mode count.
struct Face {
  double inner_bore;
  double slot_inner;  // 0: no slot
  double outer_bore;
  double frequency;
  int modes_in_outer;
};

struct Built {
  std::vector<Mode> small;  // inner bore, then slot
  std::vector<Mode> slot;
  std::vector<Mode> large;
  modes::Gsm s;  // three-port form: slot modes open
  double k;
};

Built build(const Face& face) {
  Built b;
  b.k = modes::wavenumber(face.frequency);
  const Guide inner{0.0, face.inner_bore}, outer{0.0, face.outer_bore};
  const double limit = modes::cutoff_limit(outer, face.modes_in_outer);
  b.small = modes::guide_modes(inner, limit);
  b.large = modes::guide_modes(outer, limit);
  Eigen::MatrixXd x = modes::coupling(inner, b.small, b.large);
  if (face.slot_inner > 0.0) {
    const Guide slot{face.slot_inner, face.outer_bore};
    b.slot = modes::guide_modes(slot, limit);
    const Eigen::MatrixXd slot_x = modes::coupling(slot, b.slot, b.large);
    Eigen::MatrixXd both(x.rows() + slot_x.rows(), x.cols());
    both << x, slot_x;
    x = both;
  }
  std::vector<Mode> all = b.small;
  all.insert(all.end(), b.slot.begin(), b.slot.end());
  b.s = modes::step(x, impedances(all, b.k), impedances(b.large, b.k));
  return b;
}

// Bore radii of a horn with a 1 mm ridge and 3 mm slots, at 8 to 15 GHz: from one
// propagating mode per side to several. TM11 of the 15 mm bore is cut off at
// 12.1883 GHz: 12.18 and 12.19 GHz put it just below and just above.
const Face plain_faces[] = {
    {0.011, 0.0, 0.015, 10e9, 30},
    {0.011, 0.0, 0.015, 10e9, 80},
    {0.023, 0.0, 0.027, 15e9, 60},
    {0.011, 0.0, 0.015, 12.19e9, 40},
};
const Face slotted_faces[] = {
    {0.011, 0.012, 0.015, 10e9, 40},    {0.031, 0.032, 0.035, 15e9, 60},
    {0.019, 0.020, 0.023, 8e9, 50},     {0.011, 0.012, 0.015, 12.18e9, 40},
    {0.011, 0.012, 0.015, 12.19e9, 40},
};

// Test names such as r11_s12_r15_at_10_19GHz_40modes.
std::string face_name(const ::testing::TestParamInfo<Face>& info) {
  const Face& f = info.param;
  const auto mm = [](double r) { return std::to_string(static_cast<int>(std::lround(r * 1000))); };
  const long centi_ghz = std::lround(f.frequency / 1e7);
  std::string name = "r" + mm(f.inner_bore);
  if (f.slot_inner > 0.0) name += "_s" + mm(f.slot_inner);
  return name + "_r" + mm(f.outer_bore) + "_at_" + std::to_string(centi_ghz / 100) + "_" +
         std::to_string(centi_ghz % 100) + "GHz_" + std::to_string(f.modes_in_outer) + "modes";
}

class Junction : public ::testing::TestWithParam<Face> {};

TEST_P(Junction, ConservesPowerAndIsReciprocal) {
  const Built b = build(GetParam());
  const std::vector<bool> flags = concatenated(
      concatenated(propagating(b.small, b.k), propagating(b.slot, b.k)), propagating(b.large, b.k));
  EXPECT_LT(power_residual(b.s, flags), 1e-9);
  EXPECT_LT(reciprocity_residual(b.s), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Plain, Junction, ::testing::ValuesIn(plain_faces), face_name);
INSTANTIATE_TEST_SUITE_P(Slotted, Junction, ::testing::ValuesIn(slotted_faces), face_name);

class SlottedFace : public ::testing::TestWithParam<Face> {};

TEST_P(SlottedFace, ConservesPowerWithTheSlotShorted) {
  const Built b = build(GetParam());
  const Eigen::VectorXcd slot_kz = modes::axial_wavenumbers(b.slot, b.k);
  for (const double depth : {0.0, 0.0041, 0.0075, 0.012}) {
    const modes::Gsm s = modes::terminate(b.s, b.small.size(), modes::shorted(slot_kz, depth));
    EXPECT_LT(power_residual(s, concatenated(propagating(b.small, b.k), propagating(b.large, b.k))),
              1e-9)
        << depth;
    EXPECT_LT(reciprocity_residual(s), 1e-9) << depth;
  }
}

// A slot of no depth is a short across its mouth: E vanishes there exactly as on
// metal, so the face is the plain step between the two bores.
TEST_P(SlottedFace, OfNoDepthIsThePlainStep) {
  const Face face = GetParam();
  const Built slotted = build(face);
  const Built plain =
      build({face.inner_bore, 0.0, face.outer_bore, face.frequency, face.modes_in_outer});
  const modes::Gsm s =
      modes::terminate(slotted.s, slotted.small.size(),
                       modes::shorted(modes::axial_wavenumbers(slotted.slot, slotted.k), 0.0));
  EXPECT_LT((modes_test::joined(s) - modes_test::joined(plain.s)).cwiseAbs().maxCoeff(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Slotted, SlottedFace, ::testing::ValuesIn(slotted_faces), face_name);

// TE11 through a face of the horn, solved in the face's own basis (the ridge corner's edge
// functions on the disc and on the slot) at `count` modes in the larger bore: the face alone,
// between bores of no length.
struct Through {
  std::complex<double> s11, s21;
};

Through face_basis_at(const Face& face, double depth, int count) {
  modes::Horn horn;
  horn.bores = {{face.inner_bore, 0.0}, {face.outer_bore, 0.0}};
  horn.slots = {std::nullopt};
  if (face.slot_inner > 0.0) horn.slots[0] = modes::Slot{face.slot_inner, face.outer_bore, depth};
  const modes::Gsm s = modes::scatter(modes::model_horn(horn, count).model, face.frequency);
  return {s.s11(0, 0), s.s21(0, 0)};
}

// The same by step() in the guides' own modes, the slot shorted.
Through modal_at(const Face& face, double depth, int count) {
  Face f = face;
  f.modes_in_outer = count;
  const Built b = build(f);
  if (b.slot.empty()) return {b.s.s11(0, 0), b.s.s21(0, 0)};
  const modes::Gsm s = modes::terminate(
      b.s, b.small.size(), modes::shorted(modes::axial_wavenumbers(b.slot, b.k), depth));
  return {s.s11(0, 0), s.s21(0, 0)};
}

std::complex<double> limit_of(std::complex<double> a, std::complex<double> b,
                              std::complex<double> c, int na, int nb, int nc) {
  return {modes::observed_order_limit(a.real(), b.real(), c.real(), na, nb, nc),
          modes::observed_order_limit(a.imag(), b.imag(), c.imag(), na, nb, nc)};
}

// The face's own basis reaches the limit of the guides' modes (convergence under refinement of
// an independent expansion: step() at 80, 160 and 320 modes in the larger bore, extrapolated at
// the order the three show) within 1e-3 from 10 modes, closing in as the count grows, where the
// guides' own 10 modes are off by several times as much: the field at the ridge's corners grows
// as d^-1/3, which no finite set of the guides' modes follows. The cases: a plain step, a
// slotted face, the deep, wide slot of a one-section horn, and a larger face at 15 GHz.
TEST(FaceBasis, ReachesTheModesLimitWithFewModes) {
  const struct {
    Face face;
    double depth;
  } cases[] = {{{0.011, 0.0, 0.015, 10e9, 0}, 0.0},
               {{0.011, 0.012, 0.015, 10e9, 0}, 0.0075},
               {{0.0091, 0.0096, 0.0225, 10e9, 0}, 0.0074},
               {{0.023, 0.024, 0.027, 15e9, 0}, 0.005}};
  for (const auto& c : cases) {
    SCOPED_TRACE(face_name({c.face, 0}));
    const Through m1 = modal_at(c.face, c.depth, 80), m2 = modal_at(c.face, c.depth, 160),
                  m3 = modal_at(c.face, c.depth, 320);
    const std::complex<double> s11 = limit_of(m1.s11, m2.s11, m3.s11, 80, 160, 320);
    const std::complex<double> s21 = limit_of(m1.s21, m2.s21, m3.s21, 80, 160, 320);
    const auto distance = [&](const Through& t) {
      return std::max(std::abs(t.s11 - s11), std::abs(t.s21 - s21));
    };
    const struct {
      int count;
      double within;
    } steps[] = {{10, 1e-3}, {20, 3e-4}, {40, 1.5e-4}};
    for (const auto& step : steps)
      EXPECT_LT(distance(face_basis_at(c.face, c.depth, step.count)), step.within) << step.count;
    EXPECT_LT(4.0 * distance(face_basis_at(c.face, c.depth, 10)),
              distance(modal_at(c.face, c.depth, 10)));
  }
}

// Two guides of one radius: no discontinuity, every mode passes unchanged.
TEST(Step, OfNoHeightPassesEveryMode) {
  const Guide g{0.0, 0.02};
  const std::vector<Mode> ms = modes::guide_modes(g, modes::cutoff_limit(g, 25));
  const double k = modes::wavenumber(12e9);
  const modes::Gsm s =
      modes::step(modes::coupling(g, ms, ms), impedances(ms, k), impedances(ms, k));
  const auto n = static_cast<Eigen::Index>(ms.size());
  EXPECT_LT(s.s11.cwiseAbs().maxCoeff(), 1e-10);
  EXPECT_LT(s.s22.cwiseAbs().maxCoeff(), 1e-10);
  EXPECT_LT((s.s21 - Eigen::MatrixXcd::Identity(n, n)).cwiseAbs().maxCoeff(), 1e-10);
}

// A uniform guide is pure phase for the propagating modes, exp(-j sqrt(k^2 - kc^2) L),
// and pure decay exp(-sqrt(kc^2 - k^2) L) for the evanescent ones.
TEST(Uniform, IsPhaseOrDecayAlone) {
  const Guide g{0.012, 0.03};
  const std::vector<Mode> ms = modes::guide_modes(g, 1200.0);
  const double k = modes::wavenumber(12e9), length = 0.0137;
  const modes::Gsm s = modes::uniform(modes::axial_wavenumbers(ms, k), length);
  const auto n = static_cast<Eigen::Index>(ms.size());
  EXPECT_EQ(s.s11.cwiseAbs().maxCoeff(), 0.0);
  EXPECT_EQ(s.s22.cwiseAbs().maxCoeff(), 0.0);
  int propagating_modes = 0;
  for (Eigen::Index i = 0; i < n; ++i) {
    const double kc = ms[i].cutoff;
    const std::complex<double> expected =
        kc < k ? std::polar(1.0, -std::sqrt(k * k - kc * kc) * length)
               : std::complex<double>(std::exp(-std::sqrt(kc * kc - k * k) * length), 0.0);
    propagating_modes += kc < k;
    EXPECT_LT(std::abs(s.s21(i, i) - expected), 1e-12) << i;
    EXPECT_LT(std::abs(s.s12(i, i) - expected), 1e-12) << i;
  }
  EXPECT_GE(propagating_modes, 2);
  EXPECT_LT((s.s21 - Eigen::MatrixXcd(s.s21.diagonal().asDiagonal())).cwiseAbs().maxCoeff(),
            1e-300);
}

// A short a quarter guide wavelength back reflects +1 (an open circuit at the mouth);
// at no depth it reflects -1; evanescent modes come back weakened.
TEST(Short, ReflectsMinusOneAfterTheRoundTrip) {
  const Guide g{0.012, 0.015};
  const std::vector<Mode> ms = modes::guide_modes(g, 3000.0);
  const double k = modes::wavenumber(10e9);
  ASSERT_LT(ms[0].cutoff, k);
  const Eigen::VectorXcd kz = modes::axial_wavenumbers(ms, k);
  const double quarter = 0.5 * M_PI / kz[0].real();
  EXPECT_LT(std::abs(modes::shorted(kz, quarter)[0] - 1.0), 1e-12);
  EXPECT_LT((modes::shorted(kz, 0.0).array() + 1.0).abs().maxCoeff(), 1e-15);
  const Eigen::VectorXcd deep = modes::shorted(kz, 0.01);
  for (std::size_t i = 1; i < ms.size(); ++i)
    EXPECT_NEAR(std::abs(deep[i]), std::exp(-0.02 * std::sqrt(ms[i].cutoff * ms[i].cutoff - k * k)),
                1e-14);
}

}  // namespace
