// The results page: index.html in the output folder, one file readable without a network or a
// script, that prints on A4.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_output/file_output.h"

namespace simulation {

inline constexpr std::string_view page_file_name = "index.html";

// The largest chart inlined, all charts together, and the largest summary.json or band.csv
// read; what passes a limit is left out with a note giving its size and the limit.
inline constexpr std::uintmax_t page_largest_chart_bytes = 8u << 20;
inline constexpr std::uintmax_t page_largest_charts_bytes = 64u << 20;
inline constexpr std::uintmax_t page_largest_table_bytes = 32u << 20;

// What the page is made of: the folder holding the result files and their charts, the geometry
// file they came from, and the pattern files' names without their extension.
struct PageSources {
  std::filesystem::path folder;
  std::string input;
  std::vector<std::string> pattern_stems;
};

// The page's sections, by their id, in order: the design's figures and variables, the drawing of
// the half-section, the section table, the design checks, S11, the band's figures and charts,
// the pattern cuts, the feed efficiencies, and the solver with its run.
inline constexpr std::string_view page_section_ids[] = {
    "design", "drawing", "sections", "checks", "s11", "band", "patterns", "efficiencies", "solver"};

// Writes index.html in the folder, after the result files it shows. Every text taken from a file
// is escaped; a file missing or too large is said in its place.
file_output::FileWrite write_result_page(const PageSources& sources);

}  // namespace simulation
