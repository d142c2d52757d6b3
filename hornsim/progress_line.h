#pragma once

#include <string>

#include "simulate/simulate.h"

namespace hornsim {

// One progress report as text: a bar of `width` characters when `bar`, else a plain line.
std::string progress_text(const simulate::EngineProgress& progress, bool bar, int width = 30);

}  // namespace hornsim
