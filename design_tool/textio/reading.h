// Reads from a channel; every failure ends the run with its diagnostic.
#pragma once

#include <initializer_list>
#include <span>

#include "textio/freeform.h"

namespace textio {

// Free-form read of the targets from the channel's next lines.
void read_values(int unit, std::initializer_list<Target> targets);

// Text read: the next line's first characters fill `text`, blank-padded.
void read_text(int unit, std::span<char> text);

}  // namespace textio
