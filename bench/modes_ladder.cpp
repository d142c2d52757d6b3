// The figures of one design at every count of the convergence rule's ladder, from its first count
// up to TOP modes in the widest bore, as JSON on standard output: at each count, S11, the peak
// directivity and the four beamwidths at the rule's check frequencies (the band's top, then the
// pattern frequencies), and S11 at 21 points of the band. convergence_order.py reads them.
//
//   modes_ladder FILE.geo TOP
//
// The band is the tool's default around 10 GHz, the aperture in a metal plane, as modes_grid runs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/physics/constants.h"
#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "simulation/band.h"
#include "solvers/body_to_modes/body_to_modes.h"
#include "solvers/modes/analysis.h"

namespace {

constexpr double design_hz = 10e9;
constexpr int band_points = 21;

nlohmann::json step_at(const modes::Model& model, const std::vector<double>& checks,
                       const simulation::Band& band) {
  constexpr auto flanged = modes::ApertureReflection::flanged;
  nlohmann::json step = {{"figures", nlohmann::json::array()}, {"s11", nlohmann::json::array()}};
  const modes::RimBasis rim =
      modes::rim_basis(model.bore_modes.back(), model.radii.back(), modes::wavenumber(band.max_hz));
  for (const double f : checks) {
    const modes::Figures fig = modes::figures(model, f, flanged, &rim);
    step["figures"].push_back({fig.s11.real(), fig.s11.imag(), fig.directivity_db,
                               fig.beamwidths_deg[0], fig.beamwidths_deg[1], fig.beamwidths_deg[2],
                               fig.beamwidths_deg[3]});
  }
  for (int i = 0; i < band_points; ++i) {
    const double hz = band.min_hz + (band.max_hz - band.min_hz) * i / (band_points - 1);
    const std::complex<double> s = modes::respond(model, hz, flanged, &rim).s11;
    step["s11"].push_back({s.real(), s.imag()});
  }
  return step;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: modes_ladder FILE.geo TOP\n");
    return 2;
  }
  const std::string file = argv[1];
  const int top = std::atoi(argv[2]);
  if (top < 8 || top > 2000) {
    std::fprintf(stderr, "modes_ladder: TOP must be a count from 8 to 2000\n");
    return 2;
  }
  const geometry_reader::LoadResult loaded = geometry_reader::load_file(file);
  const body::BodyBuild build = body::build_body(loaded.evaluated.horn);
  if (!build.body) {
    std::fprintf(stderr, "modes_ladder: %s is not a horn\n", file.c_str());
    return 1;
  }
  const modes::Horn horn = body_to_modes::horn_of(*build.body);
  const double cutoff_hz =
      physics::te11_root * physics::speed_of_light / (2 * physics::pi * horn.bores.front().radius);
  const simulation::Band band = simulation::choose_band(design_hz, cutoff_hz, std::nullopt);
  std::vector<double> checks{band.max_hz};
  for (const double f : simulation::default_pattern_frequencies(design_hz, band))
    checks.push_back(f);
  modes::ConvergenceSettings settings;
  settings.reflection = modes::ApertureReflection::flanged;
  nlohmann::json out = {{"file", file}, {"checks", checks}, {"steps", nlohmann::json::array()}};
  for (int count = modes::first_count(horn, checks, settings);;) {
    nlohmann::json step = step_at(modes::model_horn(horn, count).model, checks, band);
    step["count"] = count;
    out["steps"].push_back(step);
    std::fprintf(stderr, "%s: %d modes\n", file.c_str(), count);
    if (count >= top) break;
    const auto grown = static_cast<int>(std::lround(count * settings.growth));
    count = std::min(top, std::max(count + 2, grown));
  }
  std::printf("%s\n", out.dump().c_str());
}
