// Which of a band's evenly spaced points the sweep solves, and S11 at the rest from a rational
// fit of those solved. Inside the library only.
#pragma once

#include <complex>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "solvers/modes/rational_fit.h"

namespace modes::detail {

// Gaps between the points solved first: enough for S11 that turns slowly across the band, as on
// most horns the tool designs; the midpoints' levels take up the horns whose S11 rings.
inline constexpr std::size_t first_band_gaps = 12;
// The fit stops within this share of the interpolation's tolerance at every point solved.
inline constexpr double fit_share_of_tolerance = 0.01;
// A batch's prediction and the two fits are held to this share of it: between the points checked
// a fit strays up to about three times as far as at them.
inline constexpr double check_share_of_tolerance = 0.25;
// The fewest points a batch of midpoints holds, and the multiple its size is rounded up to: two or
// four threads finish a batch together (the thread count itself would make the points solved, and
// so the numbers, depend on it).
inline constexpr std::size_t least_batch = 4;
inline constexpr std::size_t batch_multiple = 4;

class BandPoints {
 public:
  // The band's points by the variable S11 is fitted in, in their order.
  explicit BandPoints(std::vector<double> abscissae)
      : abscissae_(std::move(abscissae)), solved_(abscissae_.size(), false) {}

  // first_band_gaps + 1 points at most, both edges included, at the band's Chebyshev-Lobatto
  // points (every point of a band of that many or fewer).
  std::vector<std::size_t> first_points() const;
  // The midpoint of each gap of two or more between the points solved.
  std::vector<std::size_t> midpoints() const;
  void add(const std::vector<std::size_t>& points);
  // Those midpoints in batches solved one after another, each of a fifth of them (at least
  // least_batch) rounded up to a multiple of batch_multiple: first both ends, where a fit strays
  // first, then the widest gaps', each width's spread across the band, so that the gaps left when
  // a batch ends the sweep are the narrowest.
  std::vector<std::vector<std::size_t>> level_batches() const;

  // Solves the levels' batches one after another by `solve`, which writes S11 at the points it is
  // given, until the fit of the points solved before a batch predicts it and agrees with a fit
  // that takes it too at every point left, both within check_share_of_tolerance of `tolerance`;
  // the points left then take the second fit. A `tolerance` not above 0 solves every point.
  using Solve = std::function<void(const std::vector<std::size_t>&)>;
  void refine(std::vector<std::complex<double>>& s11, double tolerance, const Solve& solve);

  const std::vector<bool>& solved() const { return solved_; }

 private:
  struct Gap {
    std::size_t midpoint, width;
  };
  std::vector<Gap> gaps() const;

  // The fit of S11 at the points solved, its support taken from nine tenths of them at most and
  // begun from `earlier`'s when given; none when `tolerance` is not above 0.
  std::optional<RationalFit> fit(const std::vector<std::complex<double>>& s11, double tolerance,
                                 const RationalFit* earlier = nullptr) const;
  // The fit predicts S11 at `points`, solved since, within `tolerance`.
  bool predicted(const RationalFit& fit, const std::vector<std::size_t>& points,
                 const std::vector<std::complex<double>>& s11, double tolerance) const;
  // Two fits lie within `tolerance` of each other at every point not solved.
  bool agree(const RationalFit& a, const RationalFit& b, double tolerance) const;
  // Each point not solved takes the fit's S11.
  void fill(const RationalFit& fit, std::vector<std::complex<double>>& s11) const;

  std::vector<double> abscissae_;
  std::vector<bool> solved_;
};

}  // namespace modes::detail
