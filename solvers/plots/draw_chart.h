#pragma once

#include <filesystem>

#include "solvers/plots/plots.h"

namespace plots {

// Draws the chart in the given ranges with one of PLplot's file devices into `file`, which must
// be writable: PLplot ends the process when it cannot open its output.
void draw_chart(const Chart& chart, const Range& x, const Range& y, const char* device,
                const std::filesystem::path& file);

// Draws the map in the given ranges as draw_chart does.
void draw_colour_map(const ColourMap& map, const Range& x, const Range& y, const char* device,
                     const std::filesystem::path& file);

}  // namespace plots
