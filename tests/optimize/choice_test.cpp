// The requirements weighed: each beam target, S11 and cross-polar level met or missed by the
// margin its definition gives, and the choice among candidates with its binding requirement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "optimize/choice.h"

namespace {

using optimize::BeamTarget;
using optimize::Candidate;
using optimize::CandidateStatus;
using optimize::Requirements;

// A solved candidate with these gains and -10 dB beamwidths (E = H) at 9, 10 and 11 GHz.
Candidate solved(std::vector<double> gains, std::vector<double> widths, double s11_db,
                 double cross_polar_db, double length_mm) {
  Candidate c;
  c.status = CandidateStatus::ok;
  c.answers.unit_choice = 3;
  c.figures.worst_s11_db = s11_db;
  c.figures.worst_s11_hz = 9e9;
  c.figures.worst_cross_polar_db = cross_polar_db;
  c.figures.length = length_mm;
  for (int n = 0; n < 3; ++n) {
    simulation::BandFigure f;
    f.frequency_hz = (9 + n) * 1e9;
    f.gain_dbi = gains[static_cast<std::size_t>(n)];
    f.beamwidth_10db_e_deg = f.beamwidth_10db_h_deg = widths[static_cast<std::size_t>(n)];
    f.cross_polar_peak_db = cross_polar_db;
    c.figures.patterns.push_back(f);
  }
  return c;
}

Requirements band() {
  Requirements r;
  r.band_min_hz = 9e9;
  r.band_max_hz = 11e9;
  return r;
}

struct BeamCase {
  BeamTarget beam;
  double target;  // G, G1 or B
  double upper;   // G2
  std::vector<double> gains;
  std::vector<double> widths;
  double missed_by;
};

TEST(OptimizeChoice, BeamTargetsMetWithinTheirToleranceAndMissedByTheRest) {
  const BeamCase cases[] = {
      {BeamTarget::gain, 15, 0, {14, 15.4, 16}, {60, 60, 60}, 0},             // within 0.5 dB
      {BeamTarget::gain, 15, 0, {14, 15.7, 16}, {60, 60, 60}, 0.2},           // 0.7 - 0.5
      {BeamTarget::gain, 15, 0, {14, 14.2, 16}, {60, 60, 60}, 0.3},           // 0.8 - 0.5
      {BeamTarget::gain_range, 16, 19, {15.5, 17, 19.4}, {60, 60, 60}, 0.5},  // worst edge
      {BeamTarget::gain_range, 16, 19, {16, 17, 19}, {60, 60, 60}, 0},        // ends included
      {BeamTarget::beamwidth, 60, 0, {15, 15, 15}, {70, 63, 50}, 0},          // within 5 %: 3 deg
      {BeamTarget::beamwidth, 60, 0, {15, 15, 15}, {70, 66, 50}, 3},          // 6 - 3
  };
  for (const BeamCase& c : cases) {
    Requirements r = band();
    r.beam = c.beam;
    r.gain_dbi = r.gain_min_dbi = c.target;
    r.gain_max_dbi = c.upper;
    r.beamwidth_deg = c.target;
    const std::vector<optimize::Verdict> said =
        optimize::verdicts(solved(c.gains, c.widths, -20, -30, 100), r);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NEAR(said[0].missed_by, c.missed_by, 1e-12) << said[0].requirement;
  }
}

struct OffsetCase {
  BeamTarget beam;
  double target;  // G, B or T
  std::vector<double> gains;
  std::vector<double> widths;
  std::vector<double> tapers;
  std::optional<double> offset;
};

// The signed offset whose root the polish seeks, and the beam error it leaves: its size, and for
// a taper the half of the spread besides.
TEST(OptimizeChoice, BeamOffsetIsSignedAndLeavesTheBeamErrorAtItsSize) {
  const OffsetCase cases[] = {
      {BeamTarget::gain, 15, {14, 15.4, 16}, {60, 60, 60}, {-10, -10, -10}, 0.4},
      {BeamTarget::gain, 15, {14, 14.2, 16}, {60, 60, 60}, {-10, -10, -10}, -0.8},
      {BeamTarget::beamwidth, 60, {15, 15, 15}, {70, 57, 50}, {-10, -10, -10}, -3},
      {BeamTarget::taper, -12, {15, 15, 15}, {60, 60, 60}, {-10, -12.5, -13}, 0.5},
      {BeamTarget::taper, -12, {15, 15, 15}, {60, 60, 60}, {-14, -12.5, -11}, -0.5},
      {BeamTarget::gain_range, 16, {15.5, 17, 19.4}, {60, 60, 60}, {-10, -10, -10}, std::nullopt},
      {BeamTarget::none, 0, {15, 15, 15}, {60, 60, 60}, {-10, -10, -10}, std::nullopt},
  };
  for (const OffsetCase& c : cases) {
    Requirements r = band();
    r.beam = c.beam;
    r.gain_dbi = r.gain_min_dbi = r.beamwidth_deg = r.taper_db = c.target;
    r.gain_max_dbi = 19;
    Candidate candidate = solved(c.gains, c.widths, -20, -30, 100);
    for (std::size_t n = 0; n < 3; ++n) {
      candidate.figures.patterns[n].efficiencies = feed::FeedEfficiencies{};
      candidate.figures.patterns[n].efficiencies->edge_taper_db = c.tapers[n];
    }
    const auto [least, largest] = std::minmax_element(c.tapers.begin(), c.tapers.end());
    const std::optional<double> offset = optimize::beam_offset(candidate, r);
    ASSERT_EQ(offset.has_value(), c.offset.has_value()) << static_cast<int>(c.beam);
    if (!offset) continue;
    EXPECT_NEAR(*offset, *c.offset, 1e-12) << static_cast<int>(c.beam);
    const double half_spread = c.beam == BeamTarget::taper ? (*largest - *least) / 2 : 0;
    EXPECT_NEAR(optimize::objectives(candidate, r)[optimize::beam_objective],
                half_spread + std::abs(*offset), 1e-12)
        << static_cast<int>(c.beam);
  }
  // A candidate not solved has none.
  Candidate refused;
  refused.status = CandidateStatus::refused;
  Requirements r = band();
  r.beam = BeamTarget::gain;
  EXPECT_FALSE(optimize::beam_offset(refused, r).has_value());
}

TEST(OptimizeChoice, MatchAndCrossPolarMissedByTheirExcess) {
  Requirements r = band();
  r.s11_db = -15;
  r.cross_polar_db = -25;
  const std::vector<optimize::Verdict> said =
      optimize::verdicts(solved({15, 15, 15}, {60, 60, 60}, -12, -27, 100), r);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NEAR(said[0].missed_by, 3, 1e-12);
  EXPECT_TRUE(said[1].met());
  // A design not solved has no verdicts and lies behind every solved one.
  Candidate refused;
  refused.status = CandidateStatus::refused;
  EXPECT_TRUE(optimize::verdicts(refused, r).empty());
  EXPECT_EQ(optimize::objectives(refused, r)[0], optimize::unsolved_objective);
}

TEST(OptimizeChoice, AmongDesignsMeetingAllTheBestMatchWhenS11IsMinimised) {
  Requirements r = band();
  r.beam = BeamTarget::gain;
  r.gain_dbi = 15;
  const std::vector<Candidate> candidates = {
      solved({15, 15, 15}, {60, 60, 60}, -12, -30, 50),    // meets, worse match
      solved({15, 13, 15}, {60, 60, 60}, -30, -30, 50),    // misses the gain
      solved({15, 15.2, 15}, {60, 60, 60}, -18, -30, 90),  // meets, best match among those
  };
  const optimize::Choice choice = optimize::choose(candidates, r);
  ASSERT_TRUE(choice.chosen);
  EXPECT_EQ(*choice.chosen, 2u);
  EXPECT_TRUE(choice.all_met);
  // With an S11 target, the shorter of those meeting all.
  r.s11_db = -10;
  EXPECT_EQ(*optimize::choose(candidates, r).chosen, 0u);
  // The front: the one missing the gain has the best match, the first the shortest length.
  EXPECT_EQ(optimize::trade_off_front(candidates, r), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(OptimizeChoice, BindingRequirementIsTheOneFewestDesignsMet) {
  Requirements r = band();
  r.beam = BeamTarget::gain;
  r.gain_dbi = 30;
  r.cross_polar_db = -25;
  const std::vector<Candidate> candidates = {
      solved({18, 19, 20}, {40, 40, 40}, -20, -20, 80),  // misses both
      solved({17, 18, 19}, {40, 40, 40}, -20, -30, 80),  // meets the cross-polar level
  };
  const optimize::Choice choice = optimize::choose(candidates, r);
  ASSERT_TRUE(choice.chosen);
  EXPECT_FALSE(choice.all_met);
  EXPECT_EQ(*choice.chosen, 1u);  // misses by 11.5 + 0 against 10.5 + 5
  EXPECT_EQ(choice.binding, "gain 30.00 dBi +-0.50 dB at 10 GHz");
  EXPECT_EQ(choice.met_by, 0);
}

}  // namespace

namespace {

// The README's horn, solved by the search short of the full count: it must be solved again, to
// the very figures a full solution gives, before its requirements are judged.
TEST(OptimizeChoice, DesignSolvedShortOfTheFullCountIsSolvedAgainBeforeItIsJudged) {
  Requirements r;
  r.band_min_hz = 8.5e9;
  r.band_max_hz = 11.5e9;
  r.beam = BeamTarget::gain;
  r.gain_dbi = 15;
  optimize::Answers a;
  a.waveguide_radius = 11.5;
  a.waveguide_length = 29.98;
  a.frequency_ghz = 9.95;
  a.ridge = 0.8612;
  a.flare_deg = 39.59;
  a.aperture_wl = 1.361;
  a.corrugations = 6;
  const optimize::GeometryWriter writer;
  ASSERT_TRUE(writer.ready());
  std::vector<Candidate> candidates{optimize::evaluate(a, r, writer, 10)};
  ASSERT_EQ(candidates[0].status, CandidateStatus::ok) << candidates[0].detail;
  EXPECT_FALSE(candidates[0].figures.converged);
  EXPECT_FALSE(candidates[0].figures.full_count);

  const optimize::Choice choice = optimize::choose_in_full(candidates, r, writer);
  ASSERT_EQ(choice.chosen, 0u);
  const optimize::Figures& judged = candidates[0].figures;
  const optimize::Candidate full = optimize::evaluate(a, r, writer, 240);
  EXPECT_TRUE(judged.full_count);
  EXPECT_TRUE(judged.converged);
  EXPECT_EQ(judged.modes, full.figures.modes);
  EXPECT_GT(judged.modes, 10);
  EXPECT_EQ(judged.worst_s11_db, full.figures.worst_s11_db);
  EXPECT_EQ(judged.patterns[1].gain_dbi, full.figures.patterns[1].gain_dbi);
  EXPECT_EQ(choice.verdicts[0].achieved, optimize::verdicts(full, r)[0].achieved);
}

}  // namespace
