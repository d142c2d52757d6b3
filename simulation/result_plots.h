// The result plots: S11 against frequency and each pattern frequency's cuts, as SVG and PNG.
#pragma once

#include <filesystem>

#include "simulation/results.h"
#include "solvers/plots/plots.h"

namespace simulation {

// s11.svg and .png (S11 in dB against frequency) and pattern_<GHz>GHz.svg and .png, named as the
// pattern files (result_files.h), with the co- and cross-polar levels of the E, H and 45-degree
// planes against angle, in `folder`; the first chart that failed, if any.
plots::ChartWrite write_result_plots(const std::filesystem::path& folder,
                                     const Simulation& simulation);

}  // namespace simulation
