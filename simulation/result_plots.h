// The result plots: S11 against frequency, each pattern frequency's cuts, and the horn as a feed
// across the band, as SVG and PNG.
#pragma once

#include <filesystem>
#include <string_view>

#include "simulation/results.h"
#include "solvers/plots/plots.h"

namespace simulation {

// The band's charts, from the figures band.csv holds (band_figures.h) against frequency: gain
// and realized gain; the -3 and -10 dB beamwidths of the E and H planes; the cross-polar peak;
// the phase centre behind the aperture in the E and H planes and their mean. Then the co-polar
// level (A + B) / 2 relative to its peak at each frequency, against theta from 0 to 180 degrees
// and frequency, in colour down to copolar_map_floor_db.
inline constexpr std::string_view band_chart_stems[] = {
    "band_gain", "band_beamwidth", "band_cross_polar", "band_phase_centre", "band_copolar_map"};
inline constexpr double copolar_map_floor_db = -40;

// s11.svg and .png (S11 in dB against frequency), pattern_<GHz>GHz.svg and .png, named as the
// pattern files (result_files.h), with the co- and cross-polar levels of the E, H and 45-degree
// planes against angle, and the band's charts, in `folder`; the first chart that failed, if any.
// The co-polar map is left out when no band pattern has a far field.
plots::ChartWrite write_result_plots(const std::filesystem::path& folder,
                                     const Simulation& simulation);

}  // namespace simulation
