#pragma once

#include <limits>
#include <ostream>
#include <string>

#include "solvers/fullwave/engine.h"
#include "solvers/modes/analysis.h"

namespace simulation {

// One progress report as text: a bar of `width` characters when `bar`, else a plain line.
std::string progress_text(const fullwave::EngineProgress& progress, bool bar, int width = 30);

// A sweep's share done and seconds left, from the times of the tasks finished: the patterns and
// the points still to come each at the mean of their kind, shared by the threads. The seconds are
// below 0 while a kind still to come has none finished, and the share then that of the
// frequencies.
struct SweepEstimate {
  double done = 0;
  double seconds_left = -1;
};
SweepEstimate sweep_estimate(const modes::Progress& progress);

// A mode-matching run's report as text: while the mode count is chosen, the count and the checks
// solved; then the frequencies solved of all, with the time left (sweep_estimate). A bar of
// `width` characters when `bar`.
std::string modes_progress_text(const modes::Progress& progress, bool bar, int width = 30);

// A mode-matching run's reports on a stream: nothing in its first `quiet_s`, then on a terminal a
// bar redrawn in place, else a plain line at most every `plain_every_s`. Reports come one at a
// time, with the seconds since the run began.
class ModesProgressLine {
 public:
  static constexpr double quiet_s = 2.0;
  static constexpr double plain_every_s = 10.0;
  static constexpr double redraw_every_s = 0.2;

  ModesProgressLine(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}
  void report(const modes::Progress& progress, double elapsed_s);
  // Ends the bar's line, when one was drawn.
  void finish();

 private:
  std::ostream& out_;
  bool terminal_;
  bool drawn_ = false;
  double shown_s_ = -std::numeric_limits<double>::infinity();
};

// Any long run's reports on a stream, shown as ModesProgressLine shows its own: `text` behind a
// bar `done` (0 to 1) full on a terminal, else as a plain line; the last report is shown once
// any was.
class ProgressLine {
 public:
  ProgressLine(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}
  void report(double done, const std::string& text, double elapsed_s, bool last);
  // Ends the bar's line, when one was drawn.
  void finish();

 private:
  std::ostream& out_;
  bool terminal_;
  bool drawn_ = false;
  double shown_s_ = -std::numeric_limits<double>::infinity();
};

// `text` behind a bar of `width` characters, `done` (0 to 1) of it filled, and the percentage.
std::string bar_text(double done, const std::string& text, int width = 30);

}  // namespace simulation
