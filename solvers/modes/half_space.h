// The half space in front of an aperture in an endless metal plane: the kt integral of the
// reaction between aperture fields known by their plane-wave spectra (Bird, IEE J. Microwaves,
// Optics and Acoustics 3(5), 1979). Inside the library only.
//
// With y = kt a, a function's spectra t (along kt) and u (across it) after the angle is
// integrated, the reaction of two of them is
//   1/4pi Int_0^inf y [ka/s t_m t_n + s/ka u_m u_n] dy,   s = sqrt(y^2 - ka^2) (-j beyond ka),
// real below the branch point (the power radiated) and imaginary above it.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <Eigen/Dense>

namespace modes::detail {

// Terms of the binomial series of (1 - t)^1/2 and (1 - t)^-1/2 that the tails keep: with t <= 1/9
// the rest is under 1e-15 of the first.
inline constexpr int series_terms = 16;
struct BinomialSeries {
  std::array<double, series_terms> root, inverse_root;
};
const BinomialSeries& binomial_series();

// Writes every function's t and u at y into the two columns.
using SpectrumFill =
    std::function<void(double y, Eigen::Ref<Eigen::VectorXd> t, Eigen::Ref<Eigen::VectorXd> u)>;

// The two sums of the reaction, symmetric, before the 1/4pi: real part and imaginary part.
struct ReactionSums {
  Eigen::MatrixXd conductance, susceptance;
};

// The part of the integral beyond y = 3 ka_max (`start`) up to `end`, shared by every ka up to
// ka_max: moments of the spectra against powers of (ka / y)^2, summed once. Empty (covering
// nothing) when `start` lies at or past `end`.
struct SpectralTail {
  double ka_max = 0.0;
  double start = 0.0, end = 0.0;
  std::vector<Eigen::MatrixXd> tm, te;  // the moments' lower triangles, by power
};

SpectralTail spectral_tail(Eigen::Index count, const SpectrumFill& fill, double ka_max, double end);

// The integral from 0 to `end`; beyond the tail's start from the tail where it covers ka.
ReactionSums reaction_sums(Eigen::Index count, const SpectrumFill& fill, double ka, double end,
                           const SpectralTail* tail);

// The same with the tail's own nodes summed one by one at ka's weights: what the moments must
// reproduce. Where the tail does not cover ka, reaction_sums to `end` without one.
ReactionSums reaction_sums_direct(Eigen::Index count, const SpectrumFill& fill, double ka,
                                  double end, const SpectralTail& tail);

}  // namespace modes::detail
