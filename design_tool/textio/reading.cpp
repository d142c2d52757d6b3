/*
 * Moves lines from a channel into variables, either parsed by read_list or copied as plain
 * characters. Both readers find the channel by unit, pull lines through detail::read_line and pass
 * a failure to report_severe under that unit.
 */
#include "textio/reading.h"

#include <algorithm>
#include <string>

#include "textio/channel.h"
#include "textio/termination.h"

namespace textio {

namespace {

Diagnostic diagnostic_for(ReadStatus status) {
  switch (status) {
    case ReadStatus::end_of_input: return Diagnostic::end_of_file;
    case ReadStatus::syntax_error: return Diagnostic::syntax_error;
    case ReadStatus::conversion_error: return Diagnostic::conversion_error;
    case ReadStatus::complete: break;
  }
  return Diagnostic::syntax_error;
}

}  // namespace

void read_values(int unit, std::initializer_list<Target> targets) {
  detail::Channel& channel = detail::channel_for(unit);
  // The callback lets read_list fetch as many lines as the targets need.
  ReadResult result = read_list([&](std::string& line) { return detail::read_line(channel, line); },
                                std::span<const Target>(targets.begin(), targets.size()));
  if (result.status != ReadStatus::complete) report_severe(diagnostic_for(result.status), unit);
}

void read_text(int unit, std::span<char> text) {
  detail::Channel& channel = detail::channel_for(unit);
  // Static, so its storage is reused from call to call.
  static std::string line;
  if (!detail::read_line(channel, line)) report_severe(Diagnostic::end_of_file, unit);
  // A longer line loses its tail; a shorter one is padded, so "ab" read into four characters gives
  // "ab" and two blanks.
  std::size_t taken = std::min(line.size(), text.size());
  std::copy_n(line.begin(), taken, text.begin());
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(taken), text.end(), ' ');
}

}  // namespace textio
