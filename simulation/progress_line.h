#pragma once

#include <string>

#include "solvers/fullwave/engine.h"

namespace simulation {

// One progress report as text: a bar of `width` characters when `bar`, else a plain line.
std::string progress_text(const fullwave::EngineProgress& progress, bool bar, int width = 30);

}  // namespace simulation
