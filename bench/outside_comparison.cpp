// The mode-matching aperture alone, and with the horn's outside and rim (solvers/moment_method/),
// against a stored full-wave run: peak directivity and the E- and H-plane co-polar patterns at each
// pattern file's frequency, the largest difference over the full-wave main beam down to -15 dB.
//
//   build/default/bench/outside_comparison <geometry file> <full-wave result folder> [step]
//
// `step` is the longest segment of the outside in wavelengths at each frequency (default 0.05).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "solvers/body_to_modes/body_to_modes.h"
#include "solvers/modes/analysis.h"
#include "solvers/modes/radiation.h"
#include "solvers/moment_method/moment_method.h"

namespace {

namespace fs = std::filesystem;
constexpr double pi = std::numbers::pi;
constexpr double light = 299792458.0;

// The co-polar cuts in dB by angle (0 to 180 degrees) from a full-wave pattern file.
struct Cuts {
  // Looked up by exact value, so an angle takes part in the comparison only if the file gives it
  // as a whole degree.
  std::map<double, double> e, h;
};

// Skips the heading line, then reads the first four columns of each row; the E-plane cross-polar
// one is read only to reach the H-plane. A file that does not open gives empty cuts.
Cuts read_pattern(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  Cuts cuts;
  while (std::getline(in, line)) {
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    double angle = 0, e_co = 0, e_cross = 0, h_co = 0;
    fields >> angle >> e_co >> e_cross >> h_co;
    if (angle < 0) continue;
    cuts.e[angle] = e_co;
    cuts.h[angle] = h_co;
  }
  return cuts;
}

// A ratio of field magnitudes, hence 20 log10: half the reference is -6.02 dB.
double db(std::complex<double> value, std::complex<double> reference) {
  return 20.0 * std::log10(std::abs(value) / std::abs(reference));
}

// The largest difference from the full-wave cut where it is above -15 dB.
double beam_difference(const std::map<double, double>& fullwave, const modes::FarField& field,
                       bool e_plane) {
  // Sample 0 is the reference for the computed cut, so theta must begin on the axis. The stored
  // cut is used as it stands and must already be relative to its own peak.
  const auto value = [&](std::size_t i) {
    return e_plane ? field.samples[i].e_plane : field.samples[i].h_plane;
  };
  double worst = 0.0;
  for (std::size_t i = 0; i < field.theta.size(); ++i) {
    // Theta is in radians and converts back to degrees with a small error, such as
    // 29.999999999996; rounding restores the whole degree the map is keyed by.
    const auto found = fullwave.find(std::round(field.theta[i] * 180.0 / pi));
    // Deep in the sidelobes and nulls a small shift in angle makes a large difference in dB, which
    // would hide the main beam's. With no angle left to compare the result is 0.
    if (found == fullwave.end() || found->second < -15.0) continue;
    worst = std::max(worst, std::abs(db(value(i), value(0)) - found->second));
  }
  return worst;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: outside_comparison <geometry file> <full-wave folder> [step]\n");
    return 2;
  }
  const double step_wavelengths = argc > 3 ? std::stod(argv[3]) : 0.05;
  const geometry_reader::LoadResult loaded = geometry_reader::load_file(argv[1]);
  const body::BodyBuild built = body::build_body(loaded.evaluated.horn);
  if (!built.body) {
    std::fprintf(stderr, "no horn in %s\n", argv[1]);
    return 1;
  }
  std::vector<std::pair<double, fs::path>> files;
  for (const auto& entry : fs::directory_iterator(argv[2])) {
    // std::stod stops at the first character that cannot belong to the number: the G of
    // "10GHz.csv", or the second dot of "10.000015.csv".
    const std::string name = entry.path().filename().string();
    // "pattern_10.000015.csv" or "pattern_10GHz.csv": the number its name begins with.
    if (name.starts_with("pattern_") && name.ends_with(".csv"))
      files.emplace_back(std::stod(name.substr(8)) * 1e9, entry.path());
  }
  // A directory is listed in no particular order; sorting the pairs puts the table's rows in
  // rising frequency.
  std::sort(files.begin(), files.end());
  std::vector<double> frequencies;
  for (const auto& f : files) frequencies.push_back(f.first);

  modes::ConvergenceSettings settings;
  settings.reflection = modes::ApertureReflection::flanged;
  const modes::Horn horn = body_to_modes::horn_of(*built.body);
  // Converged once over all the frequencies, so that every row uses the same model and rows do not
  // differ by their mode count.
  const modes::Convergence converged = modes::converge(horn, frequencies, settings);
  const std::vector<double> theta = modes::theta_grid(1.0);
  std::printf("%-6s %5s | %8s %8s %8s | %7s %7s | %7s %7s | %6s\n", "f GHz", "segs", "D fw", "D ap",
              "D hyb", "E ap", "E hyb", "H ap", "H hyb", "P/P");
  for (const auto& [frequency, file] : files) {
    const double k = 2.0 * pi * frequency / light;
    const modes::Response response =
        modes::respond(converged.horn_model.model, frequency, settings.reflection);
    const modes::ApertureWaves& waves = response.aperture;
    const modes::FarField alone = modes::far_field(waves, theta);
    const double d_alone = modes::peak_directivity(waves, alone);

    const moment_method::ApertureField field = moment_method::aperture_field(waves, 0.0);
    // 2 pi / k is the wavelength, so the segments shrink as the frequency rises: at 10 GHz it is
    // 29.98 mm, and the default step gives at most 1.5 mm.
    const std::vector<moment_method::CurvePoint> curve =
        body_to_modes::outside_curve(*built.body, step_wavelengths * 2.0 * pi / k);
    // The aperture's waves are the given source here; they are not solved again with the outside
    // present, so the coupling runs one way.
    const moment_method::Solution s = moment_method::solve(curve, k, field);
    if (s.status != moment_method::Status::ok) {
      std::fprintf(stderr, "moment method status %d\n", static_cast<int>(s.status));
      return 1;
    }
    const modes::FarField hybrid = moment_method::far_field(s.currents, field, theta);
    // Serves twice: as the power the hybrid directivity is taken against, and over the delivered
    // power in the last column, where 1 means the two balance.
    const double radiated = moment_method::radiated_power(s.currents, field);
    const double d_hybrid = modes::peak_directivity(hybrid, radiated);

    // The full-wave peak directivity from its summary, matched by frequency.
    double d_fullwave = 0.0;
    // Read as text, line by line, so each key needs its own line and a directivity must come
    // before the frequency it belongs to. The frequencies must agree within 1 kHz: 10 GHz does not
    // match 10.000015 GHz, which is 15 kHz away. Without a match the table shows 0.
    std::ifstream summary(fs::path(argv[2]) / "summary.json");
    std::string line, last_d;
    while (std::getline(summary, line)) {
      if (line.find("\"directivity_dbi\"") != std::string::npos) last_d = line;
      if (line.find("\"frequency_ghz\"") != std::string::npos && !last_d.empty() &&
          std::abs(std::stod(line.substr(line.find(':') + 1)) * 1e9 - frequency) < 1e3) {
        d_fullwave = std::stod(last_d.substr(last_d.find(':') + 1));
        break;
      }
    }
    const Cuts cuts = read_pattern(file);
    // A curve of n points has n - 1 segments. The two computed directivities are power ratios and
    // take 10 log10 (100 is 20 dB); the stored one is in dB already.
    std::printf("%-6.2f %5zu | %8.2f %8.2f %8.2f | %7.2f %7.2f | %7.2f %7.2f | %6.4f\n",
                frequency / 1e9, curve.size() - 1, d_fullwave, 10.0 * std::log10(d_alone),
                10.0 * std::log10(d_hybrid), beam_difference(cuts.e, alone, true),
                beam_difference(cuts.e, hybrid, true), beam_difference(cuts.h, alone, false),
                beam_difference(cuts.h, hybrid, false),
                radiated / moment_method::delivered_power(s.currents, field));
  }
  return 0;
}
