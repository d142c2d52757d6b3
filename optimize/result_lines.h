// The lines printed at the end of a search: each requirement met or missed and by how much, the
// verdict (with the binding requirement when none meets all), the chosen design's answers and
// its figures.
#pragma once

#include <ostream>
#include <vector>

#include "optimize/candidate.h"
#include "optimize/choice.h"
#include "optimize/search.h"

namespace optimize {

void write_result_lines(std::ostream& out, const SearchResult& result, const Choice& choice,
                        const Requirements& requirements);

// The chosen design's answers, one line.
std::string answers_line(const Candidate& candidate);

}  // namespace optimize
