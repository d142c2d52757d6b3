// Whole horns: the cascade from the feed to the aperture, its checks and its parts.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solvers/modes/edge_face.h"
#include "solvers/modes/modes.h"
#include "tests/solvers/modes/gsm_checks.h"
#include "tests/solvers/modes/horn_fixture.h"

namespace {

using modes_test::concatenated;
using modes_test::joined;
using modes_test::power_residual;
using modes_test::propagating;
using modes_test::reciprocity_residual;

// Checks whole horn models and the star product that chains scattering matrices. The horn tests
// build a model with model_horn, which carries its own check result, and then pass it to scatter
// at one frequency; joined() turns the resulting blocks into one matrix for comparison. The star
// tests work on hand-made guides and steps, where two routes to the same matrix must agree within
// rounding. The last suite feeds model_horn broken geometries and expects a named fault with an
// index and no faces in the model.
struct SweepCase {
  double frequency;
  int modes_in_widest_bore;
};

class TenSections : public ::testing::TestWithParam<SweepCase> {};

// |S11|^2 + sum |S21|^2 = 1 for every propagating mode of the feed, and the matrix is
// symmetric: the horn is lossless and reciprocal.
TEST_P(TenSections, ConservePowerAndAreReciprocal) {
  const auto [frequency, count] = GetParam();
  const modes::HornModel p =
      modes::model_horn(modes::corrugated_horn(modes_test::ten_sections()), count);
  // ASSERT leaves the test body here, so scatter runs only on a model that passed its check.
  ASSERT_EQ(p.check.fault, modes::Fault::none);
  const modes::Gsm s = modes::scatter(p.model, frequency);
  const double k = modes::wavenumber(frequency);
  // The order must follow joined(): the feed's modes at port 1 first, then the aperture's at port
  // 2, since flags are matched to matrix rows by index.
  const std::vector<bool> flags = concatenated(propagating(p.model.bore_modes.front(), k),
                                               propagating(p.model.bore_modes.back(), k));
  EXPECT_LT(power_residual(s, flags), 1e-9);
  EXPECT_LT(reciprocity_residual(s), 1e-9);
  // The dominant row on its own: reflected plus transmitted power.
  const double row = s.s11.col(0).squaredNorm() + s.s21.col(0).squaredNorm();
  // Column 0 is the response to the feed's first mode. Evanescent rows are left out because their
  // squared amplitudes are not transmitted power; only the propagating rows have to add up to 1.
  double propagating_only = 0.0;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) propagating_only += std::norm(joined(s)(static_cast<Eigen::Index>(i), 0));
  EXPECT_NEAR(propagating_only, 1.0, 1e-9);
  // row sums the same squares plus the evanescent ones, none negative, so it cannot be smaller.
  EXPECT_GE(row, propagating_only);
}

INSTANTIATE_TEST_SUITE_P(Sweep, TenSections,
                         ::testing::Values(SweepCase{8.5e9, 30}, SweepCase{10e9, 30},
                                           SweepCase{10e9, 60}, SweepCase{12e9, 40},
                                           SweepCase{14.5e9, 50}),
                         [](const auto& info) {
                           const SweepCase& c = info.param;
                           // Test names may not hold a decimal point, so the frequency is cut to
                           // units of 100 MHz: 8.5e9 gives 85 and the name 8500MHz_30modes. The
                           // mode count keeps the two 10 GHz cases apart.
                           return std::to_string(static_cast<int>(c.frequency / 1e8)) + "00MHz_" +
                                  std::to_string(c.modes_in_widest_bore) + "modes";
                         });

// Star products: a guide cut in two is the same guide, and joining is associative.
TEST(Star, CutGuideIsTheWholeGuide) {
  const modes::Guide g{0.0, 0.02};
  const std::vector<modes::Mode> ms = modes::guide_modes(g, 1500.0);
  const Eigen::VectorXcd kz = modes::axial_wavenumbers(ms, modes::wavenumber(11e9));
  const modes::Gsm whole = modes::uniform(kz, 0.031);
  // The cuts of 12 mm and 19 mm add up to the whole 31 mm, so phases and decays multiply to the
  // same value.
  const modes::Gsm cut = modes::star(modes::uniform(kz, 0.012), modes::uniform(kz, 0.019));
  EXPECT_LT((joined(whole) - joined(cut)).cwiseAbs().maxCoeff(), 1e-14);
}

// Moving port 2 along a uniform guide is the star product with that guide.
TEST(Star, WithAUniformGuideIsThePortMoved) {
  const modes::HornModel p =
      modes::model_horn(modes::corrugated_horn(modes_test::ten_sections()), 30);
  ASSERT_EQ(p.check.fault, modes::Fault::none);
  const double k = modes::wavenumber(10e9);
  const modes::Gsm s = modes::scatter(p.model, 10e9);
  // Port 2 is the aperture, so the added guide must carry the modes of the last bore, in the same
  // order.
  const Eigen::VectorXcd kz = modes::axial_wavenumbers(p.model.bore_modes.back(), k);
  const Eigen::MatrixXcd general = joined(modes::star(s, modes::uniform(kz, 0.0093)));
  const Eigen::MatrixXcd moved = joined(modes::extended(s, kz, 0.0093));
  EXPECT_LT((general - moved).cwiseAbs().maxCoeff() / general.cwiseAbs().maxCoeff(), 1e-14);
}

TEST(Star, IsAssociative) {
  // A step out, a length of the larger bore and a step out again.
  const modes::Guide small{0.0, 0.011}, middle{0.0, 0.015}, large{0.0, 0.019};
  // One cutoff limit, set by 40 modes in the largest bore, selects the modes of all three guides,
  // so the smaller ones get a matching share.
  const double limit = modes::cutoff_limit(large, 40), k = modes::wavenumber(12e9);
  const auto modes_of = [limit](const modes::Guide& g) { return modes::guide_modes(g, limit); };
  const auto z = [k](const std::vector<modes::Mode>& ms) {
    return modes::wave_impedances(ms, modes::axial_wavenumbers(ms, k), k);
  };
  const std::vector<modes::Mode> ms = modes_of(small), mm = modes_of(middle), ml = modes_of(large);
  // The smaller guide is port 1 of each step. Port 2 here uses the list mm, as do both ports of b
  // and port 1 of c; star needs the joined ports to have the same modes.
  const modes::Gsm a = modes::step(modes::coupling(small, ms, mm), z(ms), z(mm));
  const modes::Gsm b = modes::uniform(modes::axial_wavenumbers(mm, k), 0.004);
  const modes::Gsm c = modes::step(modes::coupling(middle, mm, ml), z(mm), z(ml));
  const Eigen::MatrixXcd left = joined(modes::star(modes::star(a, b), c));
  const Eigen::MatrixXcd right = joined(modes::star(a, modes::star(b, c)));
  EXPECT_LT((left - right).cwiseAbs().maxCoeff() / left.cwiseAbs().maxCoeff(), 1e-12);
}

// The faces' far modes enter through moments in (k / kc)^2 up to the k_max a model is built for;
// above it each face is built anew with every mode one by one. The two give the same horn to
// rounding (the series is summed to 1e-12, while the modes it carries matter: from 8 to 16 times
// the cutoff they moved a grid design's S11 by 0.04): a model for a k_max below every frequency
// here takes the second way at all of them.
TEST(Cascade, FarModesByMomentsEqualTheirSum) {
  const modes::Horn horn = modes::corrugated_horn(modes_test::ten_sections());
  const double k_top = modes::wavenumber(12e9);
  const modes::Model by_moments = modes::model_horn(horn, 30, 1, k_top).model;
  const modes::Model one_by_one = modes::model_horn(horn, 30, 1, 0.5 * k_top).model;
  for (const double frequency : {6.5e9, 9e9, 12e9}) {
    const Eigen::MatrixXcd a = joined(modes::scatter(by_moments, frequency));
    const Eigen::MatrixXcd b = joined(modes::scatter(one_by_one, frequency));
    EXPECT_LT((a - b).cwiseAbs().maxCoeff(), 1e-12) << frequency;
  }
}

// A model built after one of fewer modes of the same horn takes the slots' projections that model
// computed for the modes both lists begin with: every face's matrices are the very ones a model
// built alone has. Kept from a horn whose slots start elsewhere (a thicker ridge, the same bores),
// they are not taken.
TEST(Cascade, ModelAfterFewerModesIsTheModelBuiltAlone) {
  const modes::Horn horn = modes::corrugated_horn(modes_test::ten_sections());
  modes::Sections thicker = modes_test::ten_sections();
  thicker.ridge *= 1.5;
  const double k_top = modes::wavenumber(12e9);
  modes::ModelCache other;
  modes::model_horn(modes::corrugated_horn(thicker), 20, 2, k_top, &other);
  const modes::Model misled = modes::model_horn(horn, 30, 2, k_top, &other).model;
  modes::ModelCache cache;
  modes::model_horn(horn, 20, 2, k_top, &cache);
  const modes::Model after = modes::model_horn(horn, 30, 2, k_top, &cache).model;
  const modes::Model alone = modes::model_horn(horn, 30, 1, k_top).model;
  ASSERT_EQ(after.faces.size(), alone.faces.size());
  std::size_t slotted = 0;
  for (std::size_t i = 0; i < after.faces.size(); ++i) {
    const modes::FaceBasis &a = after.faces[i].basis, &b = alone.faces[i].basis;
    if (after.faces[i].slot) ++slotted;
    EXPECT_TRUE(a.large_x == b.large_x) << i;
    EXPECT_TRUE(misled.faces[i].basis.large_x == b.large_x) << i;
    EXPECT_TRUE(a.tail_x == b.tail_x) << i;
    EXPECT_TRUE(a.slot_q == b.slot_q) << i;
    ASSERT_EQ(a.far_te.size(), b.far_te.size()) << i;
    for (std::size_t j = 0; j < a.far_te.size(); ++j) EXPECT_TRUE(a.far_te[j] == b.far_te[j]) << i;
    // What the model of 30 modes computed is kept for the next: more rows than 20 modes asked for.
    if (after.faces[i].slot) {
      EXPECT_EQ(cache.faces[i].larger.modes.size(),
                static_cast<std::size_t>(cache.faces[i].larger.rows.rows()));
      EXPECT_GT(cache.faces[i].larger.modes.size(), 0u);
    }
  }
  EXPECT_GT(slotted, 0u);
}

// The ten-section horn without the modes that reach past the counts, at 10 GHz, and its first
// widening face with a slot.
struct TenSectionFace {
  modes::Model model;
  double k;
  std::size_t i;
};

TenSectionFace first_slotted_face() {
  TenSectionFace f{
      modes_test::without_reaching(
          modes::model_horn(modes::corrugated_horn(modes_test::ten_sections()), 30).model),
      modes::wavenumber(10e9), 0};
  while (f.i < f.model.faces.size() && !(f.model.faces[f.i].widens && f.model.faces[f.i].slot))
    ++f.i;
  return f;
}

// A face solved with its load in place against its scattering matrix J closed by the same
// load: b2 = (I - J22 G)^-1 J21 a1, b1 = (J11 + J12 G b2) a1. A load that leaves I + G regular
// folds into the face's equations; a short on the face (G = -I) cannot, and the face is solved
// the other way.
TEST(Cascade, FaceWithItsLoadIsItsScatteringMatrixClosed) {
  const auto [model, k, i] = first_slotted_face();
  ASSERT_LT(i, model.faces.size());
  const auto n = static_cast<Eigen::Index>(model.bore_modes[i + 1].size());
  std::srand(5);
  const Eigen::MatrixXcd some_load = 0.4 * Eigen::MatrixXcd::Random(n, n);
  const Eigen::MatrixXcd short_on_face = -Eigen::MatrixXcd::Identity(n, n);
  const modes::Gsm j = modes::detail::face_scattering(model, i, k);
  for (const Eigen::MatrixXcd& g : {some_load, short_on_face}) {
    const Eigen::MatrixXcd b2 =
        (Eigen::MatrixXcd::Identity(n, n) - j.s22 * g).partialPivLu().solve(j.s21);
    const Eigen::MatrixXcd b1 = j.s11 + j.s12 * g * b2;
    modes::detail::FaceLoad load;
    load.g = g;
    const modes::detail::LoadedFace face = modes::detail::loaded_face(model, i, k, load);
    const Eigen::MatrixXcd passed_on =
        face.through.size() > 0 ? face.through : face.waves_of(face.u);
    EXPECT_LT((face.reflection - b1).cwiseAbs().maxCoeff(), 1e-11);
    EXPECT_LT((passed_on - b2).cwiseAbs().maxCoeff(), 1e-11);
  }
}

// A face with the modes past the counts reaching it from the next face and a source on some of
// its functions, against one dense solve of its equations for u and b2 together (edge_face.h):
// K' u + (V (I - G) + E) b2 = [D, unit sources], (I + G) b2 = R' u, with
// K' = K + K_own + (K_w - V H_w) H_u and R' = R - H_w H_u. The coupling's blocks are arbitrary:
// the algebra holds for any. Both ways of solving the face: the load folded in, and, with a short
// on the face, its waves first.
TEST(Cascade, CoupledFaceSolvesItsWholeSystem) {
  const auto [model, k, i] = first_slotted_face();
  ASSERT_LT(i, model.faces.size());
  const modes::detail::FaceSystem s = modes::detail::system_at(model, i, k);
  const Eigen::MatrixXcd v = s.v(), r = s.r();
  const Eigen::Index size = s.k.rows(), n = v.cols(), drives = s.drive.cols();
  const Eigen::Index reached = 3, offset = size - 4, sourced = 2;
  std::srand(9);
  modes::detail::FaceLoad load;
  load.h_waves = 0.3 * Eigen::MatrixXcd::Random(n, reached);
  load.h_coefficients = 0.3 * Eigen::MatrixXcd::Random(reached, size);
  load.k_own = 0.3 * Eigen::MatrixXcd::Random(size, size);
  load.k_waves = 0.3 * Eigen::MatrixXcd::Random(size, reached);
  load.e = 0.3 * Eigen::MatrixXcd::Random(size, n);
  const Eigen::MatrixXcd identity = Eigen::MatrixXcd::Identity(n, n);
  for (const Eigen::MatrixXcd& g :
       {Eigen::MatrixXcd(0.4 * Eigen::MatrixXcd::Random(n, n)), Eigen::MatrixXcd(-identity)}) {
    load.g = g;
    const Eigen::MatrixXcd coupled_k =
        s.k + load.k_own + (load.k_waves - v * load.h_waves) * load.h_coefficients;
    const Eigen::MatrixXcd coupled_r = r - load.h_waves * load.h_coefficients;
    Eigen::MatrixXcd whole(size + n, size + n);
    whole << coupled_k, v * (identity - g) + load.e, -coupled_r, identity + g;
    Eigen::MatrixXcd rhs = Eigen::MatrixXcd::Zero(size + n, drives + sourced);
    rhs.topLeftCorner(size, drives) = s.drive;
    rhs.block(offset, drives, sourced, sourced).setIdentity();
    const Eigen::MatrixXcd solved = whole.partialPivLu().solve(rhs);
    const Eigen::MatrixXcd u = solved.topRows(size), b2 = solved.bottomRows(n);
    Eigen::MatrixXcd b1 = 0.5 * s.drive.transpose() * u;  // diag(sqrt y_A) Q_A u
    b1.leftCols(drives) -= Eigen::MatrixXcd::Identity(drives, drives);

    modes::detail::FaceSystem own = s;
    const modes::detail::LoadedFace face =
        modes::detail::loaded_face(model, i, k, load, &own, offset, sourced);
    Eigen::MatrixXcd face_u(size, drives + sourced), face_b1(drives, drives + sourced);
    face_u << face.u, face.u_by_source;
    face_b1 << face.reflection, face.reflection_by_source;
    Eigen::MatrixXcd face_b2(n, drives + sourced);
    if (face.through.size() > 0)
      face_b2 << face.through, face.through_by_source;
    else
      face_b2 = face.waves_of(face_u);
    EXPECT_LT((face_u - u).cwiseAbs().maxCoeff(), 1e-10 * u.cwiseAbs().maxCoeff());
    EXPECT_LT((face_b1 - b1).cwiseAbs().maxCoeff(), 1e-10);
    EXPECT_LT((face_b2 - b2).cwiseAbs().maxCoeff(), 1e-10 * b2.cwiseAbs().maxCoeff());
  }
}

// A horn without slots read from the aperture end: the bores in reverse order step
// down, and its matrix is the forward one with the ports exchanged.
TEST(Cascade, ReversedHornExchangesItsPorts) {
  modes::Horn forward;
  // The third face narrows from 19 to 16 mm while the others widen, so both reading directions
  // contain steps out and steps in.
  const double radii[] = {0.011, 0.014, 0.019, 0.016, 0.024};
  const double lengths[] = {0.01, 0.007, 0.003, 0.012, 0.005};
  for (int i = 0; i < 5; ++i) forward.bores.push_back({radii[i], lengths[i]});
  // Five bores have four faces between them. The new entries are empty optionals, meaning no slot,
  // so reversing the bores alone reverses the whole horn.
  forward.slots.resize(4);
  modes::Horn backward = forward;
  std::reverse(backward.bores.begin(), backward.bores.end());
  // The widest bore is 24 mm in both horns, so 40 modes there give each bore the same mode set
  // either way and the matrices can be compared entry by entry.
  const modes::Gsm f = modes::scatter(modes::model_horn(forward, 40).model, 13e9);
  const modes::Gsm b = modes::scatter(modes::model_horn(backward, 40).model, 13e9);
  const Eigen::MatrixXcd reference = joined(modes::reversed(f));
  EXPECT_LT((reference - joined(b)).cwiseAbs().maxCoeff() / reference.cwiseAbs().maxCoeff(), 1e-11);
}

struct FaultCase {
  const char* name;
  modes::Horn horn;
  int modes_in_widest_bore;
  modes::Fault fault;
  // Zero-based index of the offending bore or slot. The bore_radius case expects 1 because its
  // second bore has radius 0; cases without a place to name, such as no_bore, expect 0.
  std::size_t at;
};

class Check : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Check, NamesTheFaultAndWhere) {
  const FaultCase& c = GetParam();
  const modes::HornModel p = modes::model_horn(c.horn, c.modes_in_widest_bore);
  EXPECT_EQ(p.check.fault, c.fault) << c.name;
  EXPECT_EQ(p.check.at, c.at) << c.name;
  // Faces must be present exactly when there is no fault. The fine case has two bores and so one
  // face to find.
  EXPECT_EQ(p.model.faces.empty(), c.fault != modes::Fault::none) << c.name;
}

// Two bores of 10 mm length share one face, hence exactly one slot entry; std::nullopt makes it a
// plain step.
modes::Horn two_bores(double r0, double r1, std::optional<modes::Slot> slot) {
  return modes::Horn{{{r0, 0.01}, {r1, 0.01}}, {slot}};
}

// Each faulty case breaks one rule. One bore has no face, so even an empty slot entry is one too
// many. A slot must lie between the two bore radii: from 10 to 15 mm, an inner radius of 9 mm or
// an outer one of 16 mm fails, while 11 to 15 mm passes. From 15 to 10 mm the bore narrows, and a
// slot there is refused.
INSTANTIATE_TEST_SUITE_P(
    Horns, Check,
    ::testing::Values(
        FaultCase{"fine", two_bores(0.01, 0.015, modes::Slot{0.011, 0.015, 0.007}), 10,
                  modes::Fault::none, 0},
        FaultCase{"no_bore", modes::Horn{}, 10, modes::Fault::no_bore, 0},
        FaultCase{"slot_count", modes::Horn{{{0.01, 0.01}}, {std::nullopt}}, 10,
                  modes::Fault::slot_count, 0},
        FaultCase{"bore_radius", two_bores(0.01, 0.0, std::nullopt), 10, modes::Fault::bore_radius,
                  1},
        FaultCase{"bore_length", modes::Horn{{{0.01, -0.001}}, {}}, 10, modes::Fault::bore_length,
                  0},
        FaultCase{"slot_in_ridge", two_bores(0.01, 0.015, modes::Slot{0.009, 0.015, 0.007}), 10,
                  modes::Fault::slot_radii, 0},
        FaultCase{"slot_past_bore", two_bores(0.01, 0.015, modes::Slot{0.011, 0.016, 0.007}), 10,
                  modes::Fault::slot_radii, 0},
        FaultCase{"slot_on_step_in", two_bores(0.015, 0.01, modes::Slot{0.011, 0.012, 0.007}), 10,
                  modes::Fault::slot_radii, 0},
        FaultCase{"slot_depth", two_bores(0.01, 0.015, modes::Slot{0.011, 0.015, -0.001}), 10,
                  modes::Fault::slot_depth, 0},
        FaultCase{"mode_count", two_bores(0.01, 0.015, std::nullopt), 0, modes::Fault::mode_count,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
