#include <plplot.h>

#include <array>
#include <cmath>
#include <fstream>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>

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

constexpr std::array<Output, 2> outputs{{{"svgcairo", ".svg"}, {"pngcairo", ".png"}}};

// PLplot keeps its streams and drivers in tables of its own, one set per process.
std::mutex plplot_mutex;

bool has_device(std::string_view device) {
  std::array<const char*, 128> menu{};
  std::array<const char*, 128> names{};
  const char** menu_data = menu.data();
  const char** name_data = names.data();
  int count = static_cast<int>(names.size());
  plgDevs(&menu_data, &name_data, &count);
  for (int i = 0; i < count; ++i)
    if (names[i] != nullptr && names[i] == device) return true;
  return false;
}

// PLplot ends the process when it cannot open its output file, so each file is opened here first
// and one that cannot be written is reported instead.
bool writable(const fs::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  return out.is_open();
}

bool usable(const std::optional<Range>& range) {
  return !range ||
         (std::isfinite(range->min) && std::isfinite(range->max) && range->min < range->max);
}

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

}  // namespace

ChartWrite write_chart(const Chart& chart, const fs::path& stem) {
  if (std::string fault = chart_fault(chart); !fault.empty())
    return {ChartStatus::faulty, std::move(fault)};
  const Range x = axis_range(chart.x, chart.curves, Direction::x);
  const Range y = axis_range(chart.y, chart.curves, Direction::y);

  const std::lock_guard lock(plplot_mutex);
  for (const Output& output : outputs)
    if (!has_device(output.device))
      return {ChartStatus::no_device,
              std::string("PLplot has no ") + output.device +
                  " device: its cairo driver (Debian package plplot-driver-cairo) is missing"};
  for (const Output& output : outputs) {
    fs::path file = stem;
    file += output.extension;
    if (!writable(file)) return {ChartStatus::unwritable, file.string()};
  }
  for (const Output& output : outputs) {
    fs::path file = stem;
    file += output.extension;
    draw_chart(chart, x, y, output.device, file);
    std::error_code error;
    if (fs::file_size(file, error) == 0 || error) return {ChartStatus::unwritable, file.string()};
  }
  return {};
}

}  // namespace plots
