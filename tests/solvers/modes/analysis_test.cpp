// The mode count chosen by the convergence rule, against much finer runs (the reference
// is the limit itself), and the sweep built on it: its requests, its figures and the
// symmetry of an order-1 aperture's patterns.
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solvers/modes/analysis.h"
#include "tests/solvers/modes/horn_fixture.h"

namespace {

struct ConvergenceCase {
  const char* name;
  modes::Horn (*horn)();
  double frequency;
};

modes::Horn ten_sections() { return modes::corrugated_horn(modes_test::ten_sections()); }

class ModeCount : public ::testing::TestWithParam<ConvergenceCase> {};

// The rule stops below its limit, its last steps moved less than the tolerance, and its
// figures lie within the tolerance of a run with 2.5 times the modes. The regions' counts
// it reports follow the regions' sizes, the widest bore (the last) holding the count.
TEST_P(ModeCount, StopsWithinToleranceOfAFinerRun) {
  const ConvergenceCase& c = GetParam();
  const modes::Horn horn = c.horn();
  const modes::ConvergenceSettings settings;
  const modes::Convergence found = modes::converge(horn, {c.frequency}, settings);
  ASSERT_TRUE(found.converged) << c.name;
  ASSERT_GE(found.steps.size(), 3u);
  EXPECT_LT(found.modes_in_widest_bore, settings.most);
  for (std::size_t i = found.steps.size() - 2; i < found.steps.size(); ++i) {
    EXPECT_LT(found.steps[i].s11_change, settings.tolerance.s11);
    EXPECT_LT(found.steps[i].directivity_change_db, settings.tolerance.directivity_db);
  }
  const int finer = found.modes_in_widest_bore * 5 / 2;
  const modes::Figures reference =
      modes::figures(modes::model_horn(horn, finer).model, c.frequency, settings.reflection);
  const modes::Figures& kept = found.steps.back().figures.front();
  RecordProperty("modes", found.modes_in_widest_bore);
  EXPECT_LT(std::abs(kept.s11 - reference.s11), settings.tolerance.s11) << c.name;
  EXPECT_LT(std::abs(kept.directivity_db - reference.directivity_db),
            settings.tolerance.directivity_db)
      << c.name;
  ASSERT_EQ(found.bore_modes.size(), horn.bores.size());
  ASSERT_EQ(found.slot_modes.size(), horn.slots.size());
  EXPECT_EQ(found.bore_modes.back(), found.modes_in_widest_bore);
  for (std::size_t i = 1; i < found.bore_modes.size(); ++i)
    EXPECT_LT(found.bore_modes[i - 1], found.bore_modes[i]) << c.name << ", bore " << i;
  for (const int slot : found.slot_modes) EXPECT_GE(slot, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Horns, ModeCount,
    ::testing::Values(ConvergenceCase{"flare45_10GHz", modes_test::flare45, 10e9},
                      ConvergenceCase{"flare45_11500MHz", modes_test::flare45, 11.5e9},
                      ConvergenceCase{"ten_sections_9GHz", ten_sections, 9e9}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the figures still move by more than asked at the limit, the rule says so and keeps the
// last count: tolerances far below what 60 modes settle.
TEST(ModeCount, ReportsALimitReachedFirst) {
  modes::ConvergenceSettings settings;
  settings.most = 60;
  settings.tolerance = {1e-7, 1e-6, 1e-5};
  const modes::Convergence found = modes::converge(ten_sections(), {13e9}, settings);
  EXPECT_FALSE(found.converged);
  EXPECT_EQ(found.modes_in_widest_bore, 60);
  ASSERT_FALSE(found.steps.empty());
  EXPECT_EQ(found.steps.back().modes_in_widest_bore, 60);
  EXPECT_EQ(found.bore_modes.back(), 60);
}

TEST(ModeCount, NamesTheFaultOfABadHorn) {
  modes::Horn horn = modes_test::flare45();
  horn.slots[1]->depth = -0.001;
  const modes::Convergence found = modes::converge(horn, {10e9}, {});
  EXPECT_EQ(found.horn_model.check.fault, modes::Fault::slot_depth);
  EXPECT_EQ(found.horn_model.check.at, 1u);
  EXPECT_TRUE(found.steps.empty());
}

// ---------------------------------------------------------------- the sweep

struct RequestCase {
  const char* name;
  double band_min, band_max;
  int points;
  std::vector<double> patterns;
  modes::SweepStatus status;
  double step_deg = 0.5;
};

class SweepRequests : public ::testing::TestWithParam<RequestCase> {};

// The feed guide (radius 11 mm) cuts TE11 off at 7.99 GHz.
TEST_P(SweepRequests, AreCheckedBeforeAnyWork) {
  const RequestCase& c = GetParam();
  modes::SweepRequest request;
  request.band_min = c.band_min;
  request.band_max = c.band_max;
  request.points = c.points;
  request.pattern_frequencies = c.patterns;
  request.pattern_step_deg = c.step_deg;
  const modes::SweepResult result = modes::sweep(modes_test::flare45(), request);
  EXPECT_EQ(result.status, c.status);
  EXPECT_TRUE(result.frequencies.empty());
  EXPECT_TRUE(result.convergence.steps.empty());
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Faults, SweepRequests,
    ::testing::Values(
        RequestCase{"zero_band", 0.0, 12e9, 11, {}, modes::SweepStatus::bad_band},
        RequestCase{"upside_down", 12e9, 9e9, 11, {}, modes::SweepStatus::bad_band},
        RequestCase{"not_a_number", nan, 12e9, 11, {}, modes::SweepStatus::bad_band},
        RequestCase{"one_point", 9e9, 12e9, 1, {}, modes::SweepStatus::bad_points},
        RequestCase{"no_step", 9e9, 12e9, 11, {10e9}, modes::SweepStatus::bad_step, 0.0},
        RequestCase{"step_nan", 9e9, 12e9, 11, {10e9}, modes::SweepStatus::bad_step, nan},
        RequestCase{"below_cutoff", 7.9e9, 12e9, 11, {}, modes::SweepStatus::below_cutoff},
        RequestCase{"pattern_above", 9e9, 12e9, 11, {12.5e9}, modes::SweepStatus::pattern_outside},
        RequestCase{"pattern_nan", 9e9, 12e9, 11, {nan}, modes::SweepStatus::pattern_outside},
        // More propagating modes at the top than the largest count: refused before listing them.
        RequestCase{"top_beyond_the_count", 9e9, 1e13, 11, {}, modes::SweepStatus::too_many_modes},
        RequestCase{"infinite_top", 9e9, inf, 11, {}, modes::SweepStatus::too_many_modes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BandSweep, RefusesAHornWithoutBores) {
  modes::SweepRequest request;
  request.band_min = 9e9;
  request.band_max = 12e9;
  const modes::SweepResult result = modes::sweep(modes::Horn{}, request);
  EXPECT_EQ(result.status, modes::SweepStatus::horn_fault);
  EXPECT_EQ(result.convergence.horn_model.check.fault, modes::Fault::no_bore);
}

// Seven points from 8.5 to 11.5 GHz with the pattern at 10 GHz, on the grid. An order-1
// aperture has no cross polar in its principal planes (the cross-polar field goes as
// sin(phi) cos(phi)), and its cuts are symmetric about the axis.
TEST(BandSweep, GivesTheBandAndThePatterns) {
  modes::SweepRequest request;
  request.band_min = 8.5e9;
  request.band_max = 11.5e9;
  request.points = 7;
  request.pattern_frequencies = {10e9};
  const modes::SweepResult result = modes::sweep(modes_test::flare45(), request);
  ASSERT_EQ(result.status, modes::SweepStatus::ok);
  EXPECT_TRUE(result.convergence.converged);
  ASSERT_EQ(result.frequencies.size(), 7u);
  EXPECT_DOUBLE_EQ(result.frequencies.front(), 8.5e9);
  EXPECT_DOUBLE_EQ(result.frequencies.back(), 11.5e9);
  ASSERT_EQ(result.s11.size(), 7u);
  for (std::size_t i = 0; i < result.s11.size(); ++i) {
    EXPECT_LT(std::abs(result.s11[i]), 1.0);
    EXPECT_DOUBLE_EQ(result.s11_db[i], 20.0 * std::log10(std::abs(result.s11[i])));
  }
  ASSERT_EQ(result.patterns.size(), 1u);
  const modes::PatternResult& p = result.patterns.front();
  EXPECT_EQ(p.s11, result.s11[3]);  // 10 GHz is the fourth point
  const double ka = modes::wavenumber(10e9) * 0.0299792;
  EXPECT_NEAR(p.figures.aperture_efficiency,
              std::pow(10.0, p.figures.directivity_dbi / 10.0) / (ka * ka), 1e-12);
  EXPECT_LT(pattern::peak_cross_polar_db(p.figures.e_plane), -100.0);
  EXPECT_LT(pattern::peak_cross_polar_db(p.figures.h_plane), -100.0);
  EXPECT_GT(p.figures.cross_polar_peak_db, -60.0);
  EXPECT_LT(p.figures.cross_polar_peak_db, 0.0);
  const pattern::PatternCut& e_plane = p.figures.e_plane;
  const std::size_t n = e_plane.co_db.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Straight behind the plane the field may vanish to the last bit, on both sides alike.
    if (!(e_plane.co_db[i] == e_plane.co_db[n - 1 - i])) {
      EXPECT_NEAR(e_plane.co_db[i], e_plane.co_db[n - 1 - i], 1e-9) << e_plane.angle_deg[i];
    }
    EXPECT_NEAR(e_plane.angle_deg[i], -e_plane.angle_deg[n - 1 - i], 1e-9);
  }
  EXPECT_LT(p.figures.beamwidth_3db_e_deg, p.figures.beamwidth_10db_e_deg);
  EXPECT_LT(p.figures.beamwidth_3db_h_deg, p.figures.beamwidth_10db_h_deg);
}

// Nine points from 8.5 to 11.5 GHz and the patterns at 11 and 9 GHz.
modes::SweepRequest nine_points_two_patterns() {
  modes::SweepRequest request;
  request.band_min = 8.5e9;
  request.band_max = 11.5e9;
  request.points = 9;
  request.pattern_frequencies = {11e9, 9e9};
  return request;
}

// Solved side by side, every frequency gives the very numbers it gives alone, in its place.
TEST(BandSweep, ThreadsChangeNoFigure) {
  modes::SweepRequest request = nine_points_two_patterns();
  const modes::SweepResult alone = modes::sweep(modes_test::flare45(), request);
  request.threads = 3;
  const modes::SweepResult shared = modes::sweep(modes_test::flare45(), request);
  ASSERT_EQ(shared.status, modes::SweepStatus::ok);
  EXPECT_EQ(shared.frequencies, alone.frequencies);
  EXPECT_EQ(shared.s11, alone.s11);
  ASSERT_EQ(shared.patterns.size(), 2u);
  for (std::size_t n = 0; n < 2; ++n) {
    const pattern::PatternFigures& together = shared.patterns[n].figures;
    const pattern::PatternFigures& apart = alone.patterns[n].figures;
    EXPECT_EQ(together.frequency_hz, request.pattern_frequencies[n]);
    EXPECT_EQ(shared.patterns[n].s11, alone.patterns[n].s11);
    EXPECT_EQ(together.directivity_dbi, apart.directivity_dbi);
    EXPECT_EQ(together.e_plane.co_db, apart.e_plane.co_db);
    EXPECT_EQ(together.diagonal.cross_db, apart.diagonal.cross_db);
  }
}

// A horn of 40,000 sections widening to 1.5 m (229 modes propagate there at 11.5 GHz, within the
// largest count): its matrices would need far more than the machine's memory, which the sweep
// says at once, before a mode is listed.
TEST(BandSweep, RefusesAHornBeyondTheMemoryAtOnce) {
  modes::Sections s;
  s.feed_length = 0.02;
  s.ridge = 1e-5;
  s.length = 5e-5;
  const int sections = 40000;
  for (int n = 0; n <= sections; ++n) s.radii.push_back(0.011 + (1.5 - 0.011) * n / sections);
  s.depths.assign(sections, 0.007);
  modes::SweepRequest request;
  request.band_min = 8.5e9;
  request.band_max = 11.5e9;
  request.threads = 2;
  const auto start = std::chrono::steady_clock::now();
  const modes::SweepResult result = modes::sweep(modes::corrugated_horn(s), request);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
  EXPECT_EQ(result.status, modes::SweepStatus::too_large);
  EXPECT_GT(result.memory_bytes, modes::machine_memory_bytes);
  EXPECT_EQ(result.convergence.modes_in_widest_bore, 240);
  EXPECT_TRUE(result.convergence.steps.empty());
  EXPECT_TRUE(result.frequencies.empty());
}

// The estimate holds what the model and one frequency's waves take for the ten-section horn:
// the faces' projections and moments and the series of the modes that reach across its bores
// counted twice and each thread's transmission matrices, mode by mode from the modelled regions,
// and not several times more; with the flanged load, two rim bases.
TEST(BandSweep, MemoryEstimateCoversTheMatricesItCounts) {
  const modes::Horn horn = ten_sections();
  for (int count : {20, 60}) {
    modes::Model model = modes::model_horn(horn, count, 1, modes::wavenumber(11.5e9)).model;
    modes::add_reaching_moments(model);
    double coupling = 0.0, waves = 0.0, series = 0.0;
    for (const modes::ReachingMoments& m : model.reaching)
      for (const auto* terms :
           {&m.before_te, &m.before_tm, &m.across_te, &m.across_tm, &m.after_te, &m.after_tm})
        for (const Eigen::MatrixXd& term : *terms) series += 8.0 * static_cast<double>(term.size());
    for (std::size_t i = 0; i < model.faces.size(); ++i) {
      const modes::FaceBasis& f = model.faces[i].basis;
      coupling += 8.0 * static_cast<double>(f.small_q.size() + f.large_x.size() + f.tail_x.size() +
                                            f.large_reaching_x.size() + f.small_reaching_q.size());
      for (std::size_t p = 0; p < f.far_te.size(); ++p)
        coupling += 8.0 * static_cast<double>(f.far_te[p].size() + f.far_tm[p].size());
      waves +=
          16.0 * static_cast<double>(model.bore_modes[i].size() * model.bore_modes[i + 1].size());
    }
    const double counted = 2 * coupling + 2 * series + 3 * waves;
    const double k_max = modes::wavenumber(11.5e9);
    const double estimate = modes::sweep_memory_bytes(horn, count, 3, k_max);
    EXPECT_GE(estimate, counted) << count;
    EXPECT_LT(estimate, 4 * counted) << count;
    // The flanged load adds two rim bases of the last bore, their projections, tails and moments,
    // and each thread's solve, which takes about twice what a basis keeps.
    const modes::RimBasis rim =
        modes::rim_basis(model.bore_modes.back(), model.radii.back(), k_max);
    const double size = static_cast<double>(rim.te_modes.size()) + rim.te_edge + rim.tm_edge;
    const double kept =
        8.0 * static_cast<double>(rim.edge_projection.size()) +
        8.0 * size * size * static_cast<double>(rim.tail.tm.size() + rim.tail.te.size());
    const double flanged = modes::sweep_memory_bytes(horn, count, 3, k_max, true);
    EXPECT_GE(flanged - estimate, 2 * kept) << count;
    EXPECT_LT(flanged - estimate, 2 * (kept + 3 * 2.5 * kept)) << count;
  }
}

// Each frequency solved is reported once, one report at a time, the sweep's ending at all of
// them; the figures are those of a run that reports nothing.
TEST(BandSweep, ReportsEachFrequencyAndChangesNoFigure) {
  modes::SweepRequest request = nine_points_two_patterns();
  request.threads = 3;
  const modes::SweepResult quiet = modes::sweep(modes_test::flare45(), request);
  std::vector<modes::Progress> reports;
  bool inside = false;
  int overlapping = 0;
  request.report = [&](const modes::Progress& p) {
    if (inside) ++overlapping;
    inside = true;
    reports.push_back(p);
    inside = false;
  };
  const modes::SweepResult heard = modes::sweep(modes_test::flare45(), request);
  ASSERT_EQ(heard.status, modes::SweepStatus::ok);
  EXPECT_EQ(heard.s11, quiet.s11);
  EXPECT_EQ(heard.patterns[0].figures.directivity_dbi, quiet.patterns[0].figures.directivity_dbi);
  EXPECT_EQ(overlapping, 0);
  // The counts tried, each from 0 to its three checks (the band's top and two patterns).
  const std::size_t tried = heard.convergence.steps.size();
  ASSERT_EQ(reports.size(), 4 * tried + 12);
  for (std::size_t n = 0; n < 4 * tried; ++n) {
    EXPECT_TRUE(reports[n].choosing_count);
    EXPECT_EQ(reports[n].modes_in_widest_bore, heard.convergence.steps[n / 4].modes_in_widest_bore);
    EXPECT_EQ(reports[n].done, static_cast<int>(n % 4));
    EXPECT_EQ(reports[n].total, 3);
  }
  for (int n = 0; n <= 11; ++n) {
    const modes::Progress& p = reports[4 * tried + static_cast<std::size_t>(n)];
    EXPECT_FALSE(p.choosing_count);
    EXPECT_EQ(p.modes_in_widest_bore, heard.convergence.modes_in_widest_bore);
    EXPECT_EQ(p.done, n);
    EXPECT_EQ(p.total, 11);
  }
}

}  // namespace
