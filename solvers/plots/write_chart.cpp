/*
 * Turns a checked chart or colour map into a pair of image files. Each public writer rejects
 * faulty input before any file is made, settles the axis ranges, and passes a drawing callback to
 * write_drawing, which both share. Under one process-wide lock that function looks up the devices,
 * makes an empty temporary for each output, draws into it, checks that something arrived, and
 * commits. A failure at any step returns early, and ChartFiles then discards the temporaries it
 * still lists.
 */
#include <fcntl.h>
#include <plplot.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/file_output/file_output.h"
#include "solvers/plots/axis_range.h"
#include "solvers/plots/draw_chart.h"
#include "solvers/plots/plots.h"

namespace plots {

namespace {

namespace fs = std::filesystem;

struct Output {
  const char* device;  // PLplot's name, from its cairo driver
  const char* extension;
};

// The position in this array is the link between the parts: the same n picks the device here and
// the target and temporary in ChartFiles.
constexpr std::array<Output, 2> outputs{{{"svgcairo", ".svg"}, {"pngcairo", ".png"}}};

// PLplot keeps its streams and drivers in tables of its own, one set per process.
std::mutex plplot_mutex;

bool has_device(std::string_view device) {
  std::array<const char*, 128> menu{};
  std::array<const char*, 128> names{};
  const char** menu_data = menu.data();
  const char** name_data = names.data();
  int count = static_cast<int>(names.size());
  // On entry `count` is the room in the arrays, on return the number of devices PLplot listed, so
  // the loop reads only filled entries.
  plgDevs(&menu_data, &name_data, &count);
  for (int i = 0; i < count; ++i)
    if (names[i] != nullptr && names[i] == device) return true;
  return false;
}

// PLplot ends the process when it cannot open its output file, so each file is made here first
// and one that cannot be made is reported instead: the system's reason, or empty.
std::string cannot_make(const fs::path& file) {
  // O_TRUNC empties a leftover of the same name, so a size above zero after drawing means that
  // PLplot wrote something.
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) return std::generic_category().message(errno);
  ::close(descriptor);
  return {};
}

// PLplot draws into each file's temporary (file_output.h); the files are renamed into place only
// once every one is drawn.
class ChartFiles {
 public:
  explicit ChartFiles(const fs::path& stem) {
    for (std::size_t n = 0; n < outputs.size(); ++n) {
      files_[n] = stem;
      files_[n] += outputs[n].extension;
    }
  }
  ChartFiles(const ChartFiles&) = delete;
  ChartFiles& operator=(const ChartFiles&) = delete;
  ~ChartFiles() {
    for (const fs::path& temporary : temporaries_)
      if (!temporary.empty()) file_output::discard(temporary);
  }

  ChartWrite make() {
    for (std::size_t n = 0; n < outputs.size(); ++n) {
      const fs::path temporary = file_output::temporary_path(files_[n]);
      if (std::string reason = cannot_make(temporary); !reason.empty())
        return {ChartStatus::unwritable, file_output::cannot_write(files_[n], reason)};
      // Listed only once it exists, so that if the .png cannot be made, the .svg temporary is
      // already listed and the destructor discards it.
      temporaries_[n] = temporary;
    }
    return {};
  }

  const fs::path& temporary(std::size_t n) const { return temporaries_[n]; }

  ChartWrite drawn(std::size_t n) const {
    std::error_code error;
    // On failure file_size returns the largest value, not zero, so `error` is tested as well,
    // after the call has set it.
    if (fs::file_size(temporaries_[n], error) == 0 || error)
      return {
          ChartStatus::unwritable,
          file_output::cannot_write(files_[n], error ? error.message() : "PLplot drew nothing")};
    return {};
  }

  ChartWrite commit() {
    for (std::size_t n = 0; n < outputs.size(); ++n) {
      const file_output::FileWrite committed = file_output::commit(temporaries_[n], files_[n]);
      // Cleared before the result is examined, so the destructor leaves this path alone; later
      // outputs stay listed and are discarded if this one fails.
      temporaries_[n].clear();
      if (!committed.ok()) return {ChartStatus::unwritable, committed.detail};
    }
    return {};
  }

 private:
  std::array<fs::path, outputs.size()> files_;
  // An empty path means there is nothing to discard: not made yet, or already handed to commit.
  std::array<fs::path, outputs.size()> temporaries_;
};

// An absent range passes, because the callers work one out later. The strict comparison turns away
// min equal to max as well as a reversed range.
bool usable(const std::optional<Range>& range) {
  return !range ||
         (std::isfinite(range->min) && std::isfinite(range->max) && range->min < range->max);
}

// Returns the first fault found, or an empty string for none. A curve without a name is given by
// its position from 1: "curve 2 has 3 x values and 2 y values".
std::string chart_fault(const Chart& chart) {
  for (std::size_t i = 0; i < chart.curves.size(); ++i) {
    const Curve& curve = chart.curves[i];
    if (curve.x.size() != curve.y.size())
      return "curve " + (curve.name.empty() ? std::to_string(i + 1) : "'" + curve.name + "'") +
             " has " + std::to_string(curve.x.size()) + " x values and " +
             std::to_string(curve.y.size()) + " y values";
  }
  if (!usable(chart.x.range)) return "the x range is empty or not finite";
  if (!usable(chart.y.range)) return "the y range is empty or not finite";
  return {};
}

// Draws `draw`(device, file) into each output's temporary, then renames them into place.
template <typename Draw>
ChartWrite write_drawing(const fs::path& stem, const Draw& draw) {
  // Held until the function returns, so the device lookup and the drawings of two threads cannot
  // interleave inside PLplot.
  const std::lock_guard lock(plplot_mutex);
  // Every device is looked up before the first temporary is made, so a missing one leaves nothing
  // on disk.
  for (const Output& output : outputs)
    if (!has_device(output.device))
      return {ChartStatus::no_device,
              std::string("PLplot has no ") + output.device +
                  " device: its cairo driver (Debian package plplot-driver-cairo) is missing"};
  ChartFiles files(stem);
  if (ChartWrite made = files.make(); made.status != ChartStatus::ok) return made;
  for (std::size_t n = 0; n < outputs.size(); ++n) {
    // The callback returns nothing, so the file it leaves is the only evidence of success.
    draw(outputs[n].device, files.temporary(n));
    if (ChartWrite drawn = files.drawn(n); drawn.status != ChartStatus::ok) return drawn;
  }
  return files.commit();
}

// The negated comparison also fails on NaN. The final pass is still needed for infinities, since
// {0, infinity} rises.
bool rising(const std::vector<double>& values) {
  for (std::size_t i = 1; i < values.size(); ++i)
    if (!(values[i - 1] < values[i])) return false;
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::string map_fault(const ColourMap& map) {
  // Comes first because the messages below subtract one from the edge counts, and write_colour_map
  // takes front() and back() of the edges.
  if (map.x_edges.size() < 2 || map.y_edges.size() < 2) return "the map has no cells";
  if (!rising(map.x_edges) || !rising(map.y_edges)) return "the cell edges do not rise";
  if (map.values.size() + 1 != map.x_edges.size())
    return "the map has " + std::to_string(map.values.size()) + " columns of values for " +
           std::to_string(map.x_edges.size() - 1) + " columns of cells";
  for (const std::vector<double>& column : map.values)
    if (column.size() + 1 != map.y_edges.size())
      return "a column of the map has " + std::to_string(column.size()) + " values for " +
             std::to_string(map.y_edges.size() - 1) + " rows of cells";
  if (!usable(map.scale)) return "the scale is empty or not finite";
  if (!usable(map.x.range)) return "the x range is empty or not finite";
  if (!usable(map.y.range)) return "the y range is empty or not finite";
  return {};
}

}  // namespace

ChartWrite write_chart(const Chart& chart, const fs::path& stem) {
  if (std::string fault = chart_fault(chart); !fault.empty())
    return {ChartStatus::faulty, std::move(fault)};
  const Range x = axis_range(chart.x, chart.curves, Direction::x);
  const Range y = axis_range(chart.y, chart.curves, Direction::y);
  return write_drawing(stem, [&](const char* device, const fs::path& file) {
    draw_chart(chart, x, y, device, file);
  });
}

ChartWrite write_colour_map(const ColourMap& map, const fs::path& stem) {
  if (std::string fault = map_fault(map); !fault.empty())
    return {ChartStatus::faulty, std::move(fault)};
  // The edges are known to rise by now, so the first is the minimum and the last the maximum.
  const Range x = map.x.range.value_or(Range{map.x_edges.front(), map.x_edges.back()});
  const Range y = map.y.range.value_or(Range{map.y_edges.front(), map.y_edges.back()});
  return write_drawing(stem, [&](const char* device, const fs::path& file) {
    draw_colour_map(map, x, y, device, file);
  });
}

// Gives one edge more than there are centres, or none for none. Centres 1, 2, 4 give edges 0.5,
// 1.5, 3, 5.
std::vector<double> cell_edges(const std::vector<double>& centres, double lone_half_width) {
  if (centres.empty()) return {};
  if (centres.size() == 1) return {centres[0] - lone_half_width, centres[0] + lone_half_width};
  std::vector<double> edges{centres[0] - (centres[1] - centres[0]) / 2};
  for (std::size_t i = 1; i < centres.size(); ++i)
    edges.push_back((centres[i - 1] + centres[i]) / 2);
  edges.push_back(centres.back() + (centres.back() - centres[centres.size() - 2]) / 2);
  return edges;
}

}  // namespace plots
