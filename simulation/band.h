// The band to simulate, kept above the input waveguide's TE11 cutoff, and its pattern frequencies.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace simulation {

// The default band: the design frequency plus and minus this fraction.
inline constexpr double default_band_fraction = 0.15;
// A band reaching below the TE11 cutoff starts this factor above it instead.
inline constexpr double cutoff_margin = 1.03;

enum class BandStatus {
  ok,
  raised,               // the lower edge moved up to just above the cutoff; `note` says so
  design_below_cutoff,  // the design frequency is at or below the cutoff; `note` names both
  empty,                // nothing of the band lies above the cutoff, or it is not ordered
};

struct Band {
  BandStatus status = BandStatus::ok;
  double min_hz = 0;
  double max_hz = 0;
  std::string note;
};

// The band to simulate: `requested` (Hz) or the default around the design frequency, kept above
// the input waveguide's TE11 cutoff.
Band choose_band(double design_hz, double cutoff_hz,
                 std::optional<std::pair<double, double>> requested);

// Pattern frequencies by default: the design frequency and the band's edges.
std::vector<double> default_pattern_frequencies(double design_hz, const Band& band);

}  // namespace simulation
