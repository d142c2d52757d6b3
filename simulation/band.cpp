/*
 * Chooses the frequency band to simulate and the frequencies at which patterns are taken. A band
 * comes from the request or from a fraction around the design frequency, is checked for order, and
 * has its lower edge lifted if it reaches too near the waveguide's cutoff. Each outcome other than
 * a plain acceptance carries a status and a readable note.
 */
#include "simulation/band.h"

#include "common/number_text/number_text.h"

namespace simulation {

namespace {

std::string ghz(double hz) { return number_text::fixed(hz / 1e9, 3) + " GHz"; }

}  // namespace

Band choose_band(double design_hz, double cutoff_hz,
                 std::optional<std::pair<double, double>> requested) {
  if (design_hz <= cutoff_hz)
    return {BandStatus::design_below_cutoff, 0, 0,
            "the design frequency " + ghz(design_hz) + " is at or below the TE11 cutoff " +
                ghz(cutoff_hz) + " of the input waveguide"};
  Band band;
  // With the default fraction of 0.15, a 10 GHz design gives 8.5 to 11.5 GHz.
  band.min_hz = requested ? requested->first : design_hz * (1 - default_band_fraction);
  band.max_hz = requested ? requested->second : design_hz * (1 + default_band_fraction);
  // Written as negated comparisons so that a NaN edge is rejected too.
  if (!(band.max_hz > band.min_hz) || !(band.min_hz > 0))
    return {BandStatus::empty, band.min_hz, band.max_hz,
            "the band " + ghz(band.min_hz) + " to " + ghz(band.max_hz) +
                " does not run upwards from a positive frequency"};
  // A cutoff of 8 GHz puts the lowest allowed edge at 8.24 GHz.
  const double lowest = cutoff_hz * cutoff_margin;
  if (band.min_hz < lowest) {
    // Lifting the lower edge here would leave an empty or reversed band.
    if (band.max_hz <= lowest)
      return {BandStatus::empty, band.min_hz, band.max_hz,
              "the band " + ghz(band.min_hz) + " to " + ghz(band.max_hz) + " lies below " +
                  ghz(lowest) + ", just above the TE11 cutoff " + ghz(cutoff_hz) +
                  " of the input waveguide"};
    // The note quotes the old edge, so it must be built before min_hz is overwritten.
    band.note = "the band's lower edge " + ghz(band.min_hz) + " is raised to " + ghz(lowest) +
                ", just above the TE11 cutoff " + ghz(cutoff_hz) + " of the input waveguide";
    band.status = BandStatus::raised;
    band.min_hz = lowest;
  }
  return band;
}

std::vector<double> default_pattern_frequencies(double design_hz, const Band& band) {
  std::vector<double> frequencies{band.min_hz, band.max_hz};
  // The strict comparisons avoid listing an edge twice and keep the list ascending; a design
  // frequency outside the band is left out.
  if (design_hz > band.min_hz && design_hz < band.max_hz)
    frequencies.insert(frequencies.begin() + 1, design_hz);
  return frequencies;
}

}  // namespace simulation
