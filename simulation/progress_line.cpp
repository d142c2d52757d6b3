/*
 * Turns progress figures into text and writes it to a stream no more often than a set interval
 * allows. Full-wave runs extrapolate from the share of timesteps done, while mode-matching sweeps
 * go through sweep_estimate, which weighs patterns and points by their measured times. Both line
 * classes remember when they last wrote and whether anything was drawn. Their report methods set
 * this state, and finish, called after the last report, ends a terminal bar's line.
 */
#include "simulation/progress_line.h"

#include <algorithm>

#include "common/number_text/number_text.h"

namespace simulation {

std::string progress_text(const fullwave::EngineProgress& progress, bool bar, int width) {
  const double done = progress.timesteps == 0
                          ? 0
                          : std::min(1.0, static_cast<double>(progress.timestep) /
                                              static_cast<double>(progress.timesteps));
  // Assumes a steady pace: a quarter done after 30 s leaves 30 * 0.75 / 0.25 = 90 s. At zero there
  // is nothing to divide by.
  const std::string left =
      done > 0 ? number_text::fixed(progress.elapsed_s * (1 - done) / done, 0) + " s left"
               : "time left unknown";
  std::string text = "step " + std::to_string(progress.timestep) + " of " +
                     std::to_string(progress.timesteps) + ", energy " +
                     number_text::fixed(progress.energy_db, 1) + " dB, " + left;
  return bar ? bar_text(done, text, width) : text;
}

SweepEstimate sweep_estimate(const modes::Progress& p) {
  const int points_total = p.total - p.patterns_total;
  const int points_done = p.done - p.patterns_done;
  const int left = p.total - p.done;
  SweepEstimate e{p.total == 0 ? 0.0 : static_cast<double>(p.done) / p.total, -1.0};
  // Each kind still to come at its own mean: unknown while none of it has finished.
  double work_left = 0.0;
  // The times are summed over tasks. With 1 of 4 patterns done in 10 s and 50 of 100 points in 5
  // s, the work left is 30 + 5 = 35 s and the share done 15 / 50 = 0.3, though 51 of 104
  // frequencies are finished.
  const struct {
    int left, done;
    double seconds;
  } kinds[] = {{p.patterns_total - p.patterns_done, p.patterns_done, p.pattern_seconds},
               {points_total - points_done, points_done, p.point_seconds}};
  for (const auto& kind : kinds) {
    if (kind.left == 0) continue;
    if (kind.done == 0) return e;
    work_left += kind.left * kind.seconds / kind.done;
  }
  const double work_done = p.pattern_seconds + p.point_seconds;
  if (work_done + work_left > 0) e.done = work_done / (work_done + work_left);
  // No more threads can be busy than tasks remain, and the lower bound of 1 keeps the divisor
  // above zero.
  e.seconds_left = left == 0 ? 0.0 : work_left / std::max(1, std::min(p.threads, left));
  return e;
}

std::string modes_progress_text(const modes::Progress& progress, bool bar, int width) {
  const std::string count = std::to_string(progress.modes_in_widest_bore);
  if (progress.choosing_count)
    return "choosing the mode count: " + count + " modes in the widest bore, check " +
           std::to_string(progress.done) + " of " + std::to_string(progress.total);
  const SweepEstimate estimate = sweep_estimate(progress);
  const std::string left = estimate.seconds_left >= 0
                               ? number_text::fixed(estimate.seconds_left, 0) + " s left"
                               : "time left unknown";
  std::string text = "frequency " + std::to_string(progress.done) + " of " +
                     std::to_string(progress.total) + " at " + count + " modes, " + left;
  return bar ? bar_text(estimate.done, text, width) : text;
}

void ModesProgressLine::report(const modes::Progress& progress, double elapsed_s) {
  const bool last = !progress.choosing_count && progress.done == progress.total;
  if (elapsed_s < quiet_s) return;
  // The final report skips the interval so that a bar already shown does not stop short of its
  // end.
  if (elapsed_s - shown_s_ < (terminal_ ? redraw_every_s : plain_every_s) && !(last && drawn_))
    return;
  shown_s_ = elapsed_s;
  const std::string text = modes_progress_text(progress, terminal_);
  // The carriage return goes back to the line's start, and the escape sequence erases what a
  // longer earlier text left behind.
  if (terminal_)
    out_ << '\r' << text << "\x1b[K" << std::flush;
  else
    out_ << text << '\n' << std::flush;
  drawn_ = true;
}

std::string bar_text(double done, const std::string& text, int width) {
  // Clamping keeps both string lengths from going negative. Truncation leaves the bar short of
  // full until done reaches 1.
  const int filled = static_cast<int>(std::clamp(done, 0.0, 1.0) * width);
  return "[" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(width - filled), '.') + "] " +
         number_text::fixed(100 * done, 0) + " % " + text;
}

void ProgressLine::report(double done, const std::string& text, double elapsed_s, bool last) {
  using Timing = ModesProgressLine;
  if (elapsed_s < Timing::quiet_s && !(last && drawn_)) return;
  if (elapsed_s - shown_s_ < (terminal_ ? Timing::redraw_every_s : Timing::plain_every_s) &&
      !(last && drawn_))
    return;
  shown_s_ = elapsed_s;
  if (terminal_)
    out_ << '\r' << bar_text(done, text) << "\x1b[K" << std::flush;
  else
    out_ << text << '\n' << std::flush;
  drawn_ = true;
}

void ProgressLine::finish() {
  // Plain lines already end in a newline. Clearing drawn_ makes a second call write nothing.
  if (terminal_ && drawn_) out_ << '\n' << std::flush;
  drawn_ = false;
}

void ModesProgressLine::finish() {
  if (terminal_ && drawn_) out_ << '\n' << std::flush;
  drawn_ = false;
}

}  // namespace simulation
