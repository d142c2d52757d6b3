/*
 * Reads the engine's text output without keeping any state between calls. A progress line is
 * recognised by its time step; elapsed time and energy are optional extras, each found by its own
 * marker. Error lines are found by a separate scan over the whole log text.
 */
#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <utility>

#include "solvers/fullwave/engine.h"

namespace fullwave {

namespace {

// The number that follows `key` in `line`, skipping blanks and the signs the engine prints.
bool number_after(std::string_view line, std::string_view key, double& value) {
  // An empty key matches at position 0, which lets a caller parse from the start of a substring.
  const auto at = line.find(key);
  if (at == std::string_view::npos) return false;
  std::size_t i = at + key.size();
  while (i < line.size() && (line[i] == ' ' || line[i] == '~' || line[i] == '(')) ++i;
  const auto [end, error] = std::from_chars(line.data() + i, line.data() + line.size(), value);
  return error == std::errc{} && end != line.data() + i;
}

// The engine's elapsed time after "[@": "4s", "1m08s", "2h03m10s".
bool elapsed_after(std::string_view line, double& seconds) {
  const auto at = line.find("[@");
  if (at == std::string_view::npos) return false;
  std::size_t i = line.find_first_not_of(' ', at + 2);
  constexpr std::pair<char, double> units[] = {{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}};
  double total = 0;
  bool any = false;
  while (i < line.size() && line[i] != ']') {
    double value = 0;
    const auto [end, error] = std::from_chars(line.data() + i, line.data() + line.size(), value);
    // A number that runs to the end of the line has no unit character to read, so it is rejected
    // before `*end` is used.
    if (error != std::errc{} || end == line.data() + line.size()) return false;
    const auto unit = std::find_if(std::begin(units), std::end(units),
                                   [&](const auto& u) { return u.first == *end; });
    if (unit == std::end(units)) return false;
    // "1m08s" adds 1 * 60 and then 8 * 1, giving 68 seconds.
    total += value * unit->second;
    any = true;
    i = static_cast<std::size_t>(end - line.data()) + 1;
  }
  // `seconds` is written only after a complete parse, so a malformed time leaves the caller's
  // value alone.
  if (any) seconds = total;
  return any;
}

}  // namespace

// A progress report reads, for example,
// "[@        4s] Timestep:         1234 || Speed:  100.5 MC/s (...) || Energy: ~1.2e-05
// (-20.55dB)".
bool parse_progress_line(const std::string& line, EngineProgress& progress) {
  double timestep = 0;
  // Without a time step the line is no report, and `progress` is left untouched.
  if (!number_after(line, "Timestep:", timestep)) return false;
  progress.timestep = static_cast<std::uint64_t>(timestep);
  double seconds = 0;
  if (elapsed_after(line, seconds)) progress.elapsed_s = seconds;
  const auto energy = line.find("Energy:");
  if (energy != std::string::npos) {
    // The search consumes the minus sign, so "(-20.55dB)" parses as 20.55 and is negated again
    // below. Without "(-" the energy keeps its earlier value.
    const auto open = line.find("(-", energy);
    double decay = 0;
    if (open != std::string::npos &&
        number_after(std::string_view(line).substr(open + 2), "", decay))
      progress.energy_db = -decay;
  }
  return true;
}

std::string first_error_line(const std::string& log_text) {
  std::size_t start = 0;
  while (start < log_text.size()) {
    std::size_t end = log_text.find('\n', start);
    // A last line without a newline is still examined.
    if (end == std::string::npos) end = log_text.size();
    const std::string_view line(log_text.data() + start, end - start);
    if (line.find("Error") != std::string_view::npos ||
        line.find("ERROR") != std::string_view::npos)
      return std::string(line);
    start = end + 1;
  }
  return {};
}

}  // namespace fullwave
