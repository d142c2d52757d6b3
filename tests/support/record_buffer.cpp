/*
 * Copies each rendered record to the buffer's start, so the last one remains, padded with blanks.
 */
#include "support/record_buffer.h"

#include <algorithm>
#include <string>

#include "textio/termination.h"

namespace testsupport {

std::size_t render_into_buffer(std::span<char> buffer, std::initializer_list<textio::Item> items) {
  std::size_t length = 0;
  // Each record of the template starts again at the buffer's start.
  for (const std::string& record :
       textio::render_records(std::span<const textio::Item>(items.begin(), items.size())).records) {
    length = record.size();
    // Must come before the copy, which checks no bound; a record of exactly the buffer's size
    // passes.
    if (length > buffer.size()) textio::report_severe(textio::Diagnostic::record_overflow, 0, "");
    std::copy(record.begin(), record.end(), buffer.begin());
  }
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(length), buffer.end(), ' ');
  return length;
}

}  // namespace testsupport
