// The exit statuses of the companion programs, one convention for all of them (corrhorn itself
// keeps its own table).
#pragma once

namespace exit_status {

inline constexpr int ok = 0;       // the run did what was asked and every result was written
inline constexpr int not_met = 1;  // the run finished, but a check or requirement is not met
                                   // (corrhorn-report --strict and a design check warned)
inline constexpr int failure = 2;  // the command line was wrong, or a file, the horn, the band,
                                   // a solver or an output could not be read, built or written
inline constexpr int signal_base = 128;  // stopped by signal n: 128 + n (130 for Ctrl-C)

}  // namespace exit_status
