// Test support: a record template rendered into a fixed-size text buffer.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>

#include "textio/record.h"

namespace testsupport {

// Renders the template as one record into `buffer` and blanks the rest of it;
// returns the rendered length. A record longer than the buffer ends the run.
std::size_t render_into_buffer(std::span<char> buffer, std::initializer_list<textio::Item> items);

}  // namespace testsupport
