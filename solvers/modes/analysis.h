// The whole analysis of a horn: the mode count chosen by a convergence rule, then S11
// across a band and the patterns at chosen frequencies.
#pragma once

#include <array>
#include <complex>
#include <functional>
#include <vector>

#include "solvers/modes/modes.h"
#include "solvers/modes/radiation.h"
#include "solvers/pattern/figures.h"

namespace modes {

// ---------------------------------------------------------------- the mode count

// How much S11, the peak directivity and the E- and H-plane beamwidths (-3 and -10 dB) may still
// move when the mode count grows. The patterns are extrapolated to the limit from two counts as
// 1/count (Richardson).
struct Tolerance {
  double s11 = 0.005;            // |change of S11|, linear
  double directivity_db = 0.02;  // |change of the peak directivity|, dB
  double beamwidth_deg = 0.2;    // |change of a beamwidth|, degrees
};

struct ConvergenceSettings {
  Tolerance tolerance;
  double growth = 1.25;   // ratio of one count to the last
  int settled_steps = 2;  // successive steps that must each move less than the tolerance
  int first = 0;          // 0: twice the widest bore's propagating modes, at least 16
  int most = 240;         // no count beyond this is tried
  ApertureReflection reflection = ApertureReflection::free_space;
  int threads = 1;  // the check frequencies, and each model's faces, solved side by side; the
                    // figures do not depend on it
};

// S11, the peak directivity and the beamwidths at one frequency.
struct Figures {
  std::complex<double> s11;
  double directivity_db = 0.0;
  std::array<double, 4> beamwidths_deg{};  // -3 dB E, -3 dB H, -10 dB E, -10 dB H
};

// The grid of theta on which the peak directivity is sought.
inline constexpr double peak_search_step_deg = 0.5;

Figures figures(const Model& model, double frequency, ApertureReflection reflection,
                const RimBasis* rim = nullptr);
// The same from a response already solved at `frequency`, and from its radiation as well: the far
// field on the grid of peak_search_step_deg and the power.
Figures figures(const Response& response, double frequency);
Radiation peak_grid_radiation(const Response& response);
Figures figures(const Response& response, const Radiation& radiation, double frequency);

// Richardson's extrapolation to an endless count of a figure f that approaches its limit as
// 1/count: f at `count` and f at the smaller `coarse`.
double extrapolated(double f, int count, double f_coarse, int coarse);

// The limit of a figure solved at counts a < b < c by the order the three show rather than an
// assumed one (the observed order of convergence: changes falling as count^-q, q found by
// bisection on [0.3, 3]); three that do not approach monotonically, or at an order outside that
// range, give fc as it is. For references, which solve far above the rule's count.
double observed_order_limit(double fa, double fb, double fc, int a, int b, int c);

// One count tried: the figures at each check frequency, the estimates of their limits and the
// largest change of the figures from the count before (0 for the first).
struct ConvergenceStep {
  int modes_in_widest_bore = 0;
  std::vector<Figures> raw;          // at this count
  std::vector<Response> responses;   // what raw was read from, at each check frequency
  std::vector<Radiation> radiation;  // their far fields on the peak's grid, and their power
  std::vector<Figures> figures;      // S11 at this count; directivity and beamwidths extrapolated
                                 // from this count and the one two steps before, once there is one
  double s11_change = 0.0;
  double directivity_change_db = 0.0;
  double beamwidth_change_deg = 0.0;
};

struct Convergence {
  bool converged = false;        // the last settled_steps steps moved less than the tolerance
  int modes_in_widest_bore = 0;  // the count chosen: the last tried
  std::vector<int> bore_modes;   // the regions' modes at that count, feed guide first
  std::vector<int> slot_modes;   // 0 where a face has no slot
  std::vector<ConvergenceStep> steps;
  HornModel horn_model;  // the horn modelled at the chosen count
  // The horn modelled at the count two steps before, from which the patterns are extrapolated,
  // and that count; empty and 0 when fewer than three counts were tried.
  HornModel coarse_model;
  int coarse_modes_in_widest_bore = 0;
};

// How far a run has come: reported after each frequency solved, first while the mode count is
// chosen (each count tried solves the check frequencies), then across the sweep.
struct Progress {
  bool choosing_count = false;   // the convergence rule is still trying counts
  int modes_in_widest_bore = 0;  // the count tried, or the one the sweep uses
  int done = 0;                  // frequencies solved: of this count's checks, or of the sweep
  int total = 0;                 // the checks, or the sweep's points and pattern frequencies
  // In the sweep, for its time left: the patterns among `total` and `done` (they come first and
  // cost several points each), the seconds the finished patterns and points took, summed over
  // the threads, and the threads that share the work.
  int patterns_total = 0;
  int patterns_done = 0;
  double pattern_seconds = 0.0;
  double point_seconds = 0.0;
  int threads = 1;
};
using ProgressReport = std::function<void(const Progress&)>;

// The cutoff above which every mode dies out by tail_decay_nepers over the shortest bore after a
// face whose modes past the count do not reach across it to the next face or to the aperture
// (the last bore reaches a flanged aperture's basis only), at `frequency`: the models' cutoff must
// reach it, so that the modes beyond each count meet no load. k where every bore couples.
double accessible_cutoff(const Horn& horn, double frequency, ApertureReflection reflection);

// The fewest modes the rule starts from in the widest bore. Below it a small horn's figures can
// sit still over two steps of a few modes while the bores' and the slots' modes still move them
// by tenths of a degree further up (`bench/modes_grid.md`).
inline constexpr int least_first_count = 16;

// The count the convergence rule starts from: `first`, or else twice the modes that propagate in
// the widest bore at the highest check frequency (at least least_first_count), and enough that
// its cutoff reaches accessible_cutoff; never beyond `most`.
int first_count(const Horn& horn, const std::vector<double>& check_frequencies,
                const ConvergenceSettings& settings);

// Counts of the widest bore's modes (the other regions' follow by the shared cutoff)
// growing by `growth` until, at every check frequency, S11, the peak directivity and the
// beamwidths move less than the tolerance from one count to the next, `settled_steps` times in a
// row (one
// step alone can agree by chance where the figures still swing); the largest count is
// kept, or the largest tried when `most` is reached first. A horn that fails check_horn
// comes back with its fault and no steps.
// `report`, when given, hears of each check frequency solved.
Convergence converge(const Horn& horn, const std::vector<double>& check_frequencies,
                     const ConvergenceSettings& settings, const ProgressReport& report = {});

// ---------------------------------------------------------------- the memory

// The memory a sweep may hold at once, this machine's.
inline constexpr double machine_memory_bytes = 24.0 * 1024 * 1024 * 1024;

// The memory a sweep holds at once at `modes_in_widest_bore`, with `threads` frequencies solved
// side by side: every face's projections and moments three times (the models of two counts before
// while the next is made),
// and for each thread the waves' matrices one frequency keeps for every face, with the series of
// the modes that reach across short bores up to k_max (the band's top; 0: as if at k = 0) for
// two counts; with a flanged load the rim bases too (rim_memory_bytes). A region keeps about as
// many modes as its width allows (a guide's modes below a cutoff grow with its width), counted
// from the widest bore's, so the estimate takes no root and no matrix.
double sweep_memory_bytes(const Horn& horn, int modes_in_widest_bore, int threads,
                          double k_max = 0.0, bool flanged = false);

// ---------------------------------------------------------------- the sweep

struct SweepRequest {
  double band_min = 0.0;  // Hz
  double band_max = 0.0;
  int points = 201;  // S11 samples, evenly spaced, both band edges included
  // S11 is solved at some of the points and taken at the rest from a rational fit, once the fit
  // predicts newly solved points within this (linear) and two fits agree on the rest; 0 solves
  // every point.
  double s11_interpolation = 1e-4;
  std::vector<double> pattern_frequencies;  // inside the band
  // More patterns inside the band, for its figures: solved at the count the pattern frequencies
  // chose, not checked for convergence themselves.
  std::vector<double> band_pattern_frequencies;
  double pattern_step_deg = 0.5;  // of the cuts
  ConvergenceSettings convergence;
  int threads = 1;    // frequencies solved side by side; the figures do not depend on it
  Radiator radiator;  // the patterns' radiation; empty: the aperture's field alone
  // Hears of each frequency solved, from the threads that solve them, one call at a time; the
  // figures do not depend on it.
  ProgressReport report;
};

enum class SweepStatus {
  ok,
  horn_fault,       // the horn fails check_horn (see convergence.horn_model.check)
  bad_band,         // band not positive, or its upper edge not above the lower
  bad_points,       // fewer than 2 points
  bad_step,         // the cuts' step not above 0 and at most 90 degrees
  below_cutoff,     // the band reaches down to the feed guide's TE11 cutoff
  too_many_modes,   // the widest bore carries more propagating modes at the band's top than
                    // the convergence rule's largest count (fewest_propagating_modes)
  pattern_outside,  // a pattern frequency outside the band
  not_radiated,     // the radiator could not solve a pattern frequency
  too_large,        // the first count's sweep needs more than machine_memory_bytes (memory_bytes)
};

struct PatternResult {
  bool radiated = true;  // false: the radiator failed, and the figures are void
  std::complex<double> s11;
  pattern::PatternFigures figures;
  FarField field;  // the E- and H-plane patterns, about the aperture's centre
};

struct SweepResult {
  SweepStatus status = SweepStatus::ok;
  Convergence convergence;  // the counts used, and how they were found
  std::vector<double> frequencies;
  std::vector<std::complex<double>> s11;
  std::vector<double> s11_db;
  std::vector<bool> solved;                  // the points solved; the rest are interpolated
  std::vector<PatternResult> patterns;       // in the order asked
  std::vector<PatternResult> band_patterns;  // at band_pattern_frequencies, in their order
  // The memory the sweep needs at the count it starts from (sweep_memory_bytes), known before
  // anything is allocated; the count is convergence.modes_in_widest_bore.
  double memory_bytes = 0.0;
};

// The fewest modes that propagate in the horn's widest bore at `frequency`: the roots of J1' and
// J1 below ka, at least one of each per pi, less one. A double: an absurd frequency's count need
// not fit an integer.
double fewest_propagating_modes(const Horn& horn, double frequency);

// The mode count converged at the band's top and at the pattern frequencies, then every
// frequency of the sweep.
SweepResult sweep(const Horn& horn, const SweepRequest& request);

}  // namespace modes
