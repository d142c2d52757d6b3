// The mode-matching solver on the design grid: for each geometry file, the mode count its rule
// chooses, the time of one frequency and of a whole sweep at that count, and how far its figures
// lie from a reference: every figure solved at F/1.5625, F/1.25 and F times the rule's count in
// every region (F = `--reference`), the order at which the three approach their limit read from
// them, and the figure extrapolated to an endless count by that order (Richardson). The order is
// the data's, not the solver's assumption; three that do not approach monotonically, or at an
// order outside [0.3, 3], give the finest as it is.
//
//   modes_grid [--reference F] [--raw-reference] [--threads T] [--no-reference]
//              [--write-reference OUT.json] FILE.geo
//   ...
//
// --raw-reference takes the figures at F times the count as they are, as the tests' stored
// references were made (tests/solvers/body_to_modes/data, F = 3).
//
// One line per design on standard output (a Markdown table row); the band is the tool's default
// around 10 GHz, the patterns at the band's edges and centre. --write-reference stores the
// reference's figures (S11 at 21 points of the band, the patterns' figures) for the tests.
// With MODES_GRID_STEPS set, the rule's steps go to standard error; with MODES_GRID_INTERPOLATION
// set, how many of the sweep's points it solved and how far the others lie from the same model
// solved there.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fstream>

#include <nlohmann/json.hpp>

#include "common/physics/constants.h"
#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "simulation/band.h"
#include "solvers/body_to_modes/body_to_modes.h"
#include "solvers/modes/analysis.h"
#include "solvers/pattern/figures.h"

namespace {

constexpr double design_hz = 10e9;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
  std::vector<std::complex<double>> s11;       // at the reference's band points
  std::vector<pattern::PatternFigures> beams;  // at the pattern frequencies
};

// S11 at `band_points` of the band and the patterns, at one model, as the sweep solves them.
Figures solve(const modes::Model& model, const simulation::Band& band, int band_points,
              const std::vector<double>& pattern_hz) {
  const modes::RimBasis rim =
      modes::rim_basis(model.bore_modes.back(), model.radii.back(), modes::wavenumber(band.max_hz));
  Figures f;
  for (int i = 0; i < band_points; ++i) {
    const double hz = band.min_hz + (band.max_hz - band.min_hz) * i / (band_points - 1);
    f.s11.push_back(modes::respond(model, hz, modes::ApertureReflection::flanged, &rim).s11);
  }
  const std::vector<double> theta = modes::theta_grid(0.5);
  for (const double hz : pattern_hz) {
    const modes::Response r = modes::respond(model, hz, modes::ApertureReflection::flanged, &rim);
    const modes::FarField field = modes::far_field(r.radiating, theta);
    f.beams.push_back(
        pattern::read_figures(hz, modes::pattern_cut(field, 0.0), modes::pattern_cut(field, 90.0),
                              modes::pattern_cut(field, 45.0),
                              modes::peak_directivity(r.radiating, field), r.aperture.radius));
  }
  return f;
}

double median_frequency_seconds(const modes::Model& model, const simulation::Band& band) {
  const modes::RimBasis rim =
      modes::rim_basis(model.bore_modes.back(), model.radii.back(), modes::wavenumber(band.max_hz));
  std::vector<double> times;
  for (int i = 0; i < 7; ++i) {
    const auto start = std::chrono::steady_clock::now();
    (void)modes::respond(model, design_hz, modes::ApertureReflection::flanged, &rim);
    times.push_back(seconds_since(start));
  }
  std::nth_element(times.begin(), times.begin() + 3, times.end());
  return times[3];
}

// Every figure's limit; S11 by its real and imaginary parts.
Figures three_count_limit(const std::array<Figures, 3>& f, const std::array<int, 3>& n) {
  const auto limit = [&](double a, double b, double c) {
    return modes::observed_order_limit(a, b, c, n[0], n[1], n[2]);
  };
  Figures best = f[2];
  for (std::size_t i = 0; i < best.s11.size(); ++i)
    best.s11[i] = {limit(f[0].s11[i].real(), f[1].s11[i].real(), f[2].s11[i].real()),
                   limit(f[0].s11[i].imag(), f[1].s11[i].imag(), f[2].s11[i].imag())};
  for (std::size_t i = 0; i < best.beams.size(); ++i)
    for (const auto member :
         {&pattern::PatternFigures::directivity_dbi, &pattern::PatternFigures::beamwidth_3db_e_deg,
          &pattern::PatternFigures::beamwidth_3db_h_deg,
          &pattern::PatternFigures::beamwidth_10db_e_deg,
          &pattern::PatternFigures::beamwidth_10db_h_deg})
      best.beams[i].*member =
          limit(f[0].beams[i].*member, f[1].beams[i].*member, f[2].beams[i].*member);
  return best;
}

std::string counts(const std::vector<int>& regions) {
  const auto [low, high] = std::minmax_element(regions.begin(), regions.end());
  return std::to_string(*low) + "-" + std::to_string(*high);
}

}  // namespace

int main(int argc, char** argv) {
  double reference_factor = 3.0;
  int threads = 2;
  bool reference = true;
  bool raw_reference = false;
  std::string reference_file;
  nlohmann::json stored = {{"method", ""}, {"designs", nlohmann::json::array()}};
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--reference") && i + 1 < argc)
      reference_factor = std::stod(argv[++i]);
    else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
      threads = std::stoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--raw-reference"))
      raw_reference = true;
    else if (!std::strcmp(argv[i], "--no-reference"))
      reference = false;
    else if (!std::strcmp(argv[i], "--write-reference") && i + 1 < argc)
      reference_file = argv[++i];
    else
      files.emplace_back(argv[i]);
  }
  std::printf(
      "| design | sections | modes: widest bore (bores, slots) | converged | ms per frequency | "
      "sweep s | reference modes | max dS11 | max dD dB | max d(beamwidth) deg |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n");
  for (const std::string& file : files) {
    const geometry_reader::LoadResult loaded = geometry_reader::load_file(file);
    const body::BodyBuild build = body::build_body(loaded.evaluated.horn);
    if (!build.body) {
      std::printf("| %s | not a horn |\n", file.c_str());
      continue;
    }
    const modes::Horn horn = body_to_modes::horn_of(*build.body);
    const double cutoff_hz = physics::te11_root * physics::speed_of_light /
                             (2 * physics::pi * horn.bores.front().radius);
    const simulation::Band band = simulation::choose_band(design_hz, cutoff_hz, std::nullopt);
    modes::SweepRequest request;
    request.band_min = band.min_hz;
    request.band_max = band.max_hz;
    request.pattern_frequencies = simulation::default_pattern_frequencies(design_hz, band);
    request.convergence.reflection = modes::ApertureReflection::flanged;
    request.threads = threads;
    const auto start = std::chrono::steady_clock::now();
    const modes::SweepResult swept = modes::sweep(horn, request);
    const double sweep_seconds = seconds_since(start);
    if (swept.status != modes::SweepStatus::ok) {
      std::printf("| %s | %zu | refused (status %d) |\n", file.c_str(), horn.slots.size(),
                  static_cast<int>(swept.status));
      continue;
    }
    const modes::Convergence& c = swept.convergence;
    const modes::Model& model = c.horn_model.model;
    const double frequency_ms = 1e3 * median_frequency_seconds(model, band);
    std::string name = file.substr(file.find_last_of('/') + 1);
    std::printf("| %s | %zu | %d (%s, %s) | %s | %.2f | %.2f |", name.c_str(), horn.slots.size(),
                c.modes_in_widest_bore, counts(c.bore_modes).c_str(), counts(c.slot_modes).c_str(),
                c.converged ? "yes" : "no", frequency_ms, sweep_seconds);
    if (std::getenv("MODES_GRID_INTERPOLATION")) {
      const modes::RimBasis rim = modes::rim_basis(model.bore_modes.back(), model.radii.back(),
                                                   modes::wavenumber(band.max_hz));
      double worst = 0.0;
      int solved = 0;
      for (std::size_t i = 0; i < swept.s11.size(); ++i) {
        if (swept.solved[i]) {
          ++solved;
          continue;
        }
        const auto exact =
            modes::respond(model, swept.frequencies[i], request.convergence.reflection, &rim).s11;
        worst = std::max(worst, std::abs(exact - swept.s11[i]));
      }
      std::fprintf(stderr, "%s solved %d worst %.2e\n", file.c_str(), solved, worst);
    }
    if (!reference) {
      std::printf(" | | | |\n");
      std::fflush(stdout);
      continue;
    }
    const int reference_count =
        static_cast<int>(std::lround(reference_factor * c.modes_in_widest_bore));
    if (std::getenv("MODES_GRID_STEPS"))
      for (const modes::ConvergenceStep& step : c.steps)
        std::fprintf(stderr, "  %d: dS11 %.4f dD %.4f dBW %.3f\n", step.modes_in_widest_bore,
                     step.s11_change, step.directivity_change_db, step.beamwidth_change_deg);
    const int band_points = 21;
    // What the sweep reports: S11 at every tenth of its 201 points, the patterns' figures.
    Figures ours;
    for (int i = 0; i < band_points; ++i)
      ours.s11.push_back(swept.s11[static_cast<std::size_t>(10 * i)]);
    for (const modes::PatternResult& p : swept.patterns) ours.beams.push_back(p.figures);
    const std::array<int, 3> reference_counts{
        static_cast<int>(std::lround(reference_count / 1.5625)),
        static_cast<int>(std::lround(reference_count / 1.25)), reference_count};
    std::array<Figures, 3> solved;
    for (std::size_t k = raw_reference ? 2 : 0; k < 3; ++k) {
      modes::Model fine = modes::model_horn(horn, reference_counts[k], threads).model;
      modes::add_reaching_moments(fine, threads);
      solved[k] = solve(fine, band, band_points, request.pattern_frequencies);
    }
    const Figures best = raw_reference ? solved[2] : three_count_limit(solved, reference_counts);
    double ds11 = 0, dd = 0, dbeam = 0;
    for (std::size_t i = 0; i < ours.s11.size(); ++i)
      ds11 = std::max(ds11, std::abs(ours.s11[i] - best.s11[i]));
    for (std::size_t i = 0; i < ours.beams.size(); ++i) {
      const pattern::PatternFigures &a = ours.beams[i], &b = best.beams[i];
      dd = std::max(dd, std::abs(a.directivity_dbi - b.directivity_dbi));
      for (const auto member : {&pattern::PatternFigures::beamwidth_3db_e_deg,
                                &pattern::PatternFigures::beamwidth_3db_h_deg,
                                &pattern::PatternFigures::beamwidth_10db_e_deg,
                                &pattern::PatternFigures::beamwidth_10db_h_deg})
        dbeam = std::max(dbeam, std::abs(a.*member - b.*member));
    }
    if (!raw_reference) std::printf(" %d, %d,", reference_counts[0], reference_counts[1]);
    std::printf(" %d | %.4f | %.3f | %.2f |\n", reference_count, ds11, dd, dbeam);
    std::fflush(stdout);
    nlohmann::json design = {{"file", name},
                             {"modes_in_widest_bore", reference_count},
                             {"band_hz", {band.min_hz, band.max_hz}},
                             {"s11", nlohmann::json::array()},
                             {"patterns", nlohmann::json::array()}};
    for (const std::complex<double> s11 : best.s11)
      design["s11"].push_back({s11.real(), s11.imag()});
    for (const pattern::PatternFigures& b : best.beams)
      design["patterns"].push_back({{"frequency_hz", b.frequency_hz},
                                    {"directivity_dbi", b.directivity_dbi},
                                    {"beamwidth_3db_e_deg", b.beamwidth_3db_e_deg},
                                    {"beamwidth_3db_h_deg", b.beamwidth_3db_h_deg},
                                    {"beamwidth_10db_e_deg", b.beamwidth_10db_e_deg},
                                    {"beamwidth_10db_h_deg", b.beamwidth_10db_h_deg}});
    stored["designs"].push_back(design);
  }
  if (!reference_file.empty()) {
    const std::string counts =
        raw_reference ? " times the modes the convergence rule chooses in every region"
                      : " times the modes the convergence rule chooses in every region, that over "
                        "1.25 and over 1.5625, each figure extrapolated to an endless count with "
                        "the order the three show";
    stored["method"] = "mode matching at " + std::to_string(reference_factor) + counts +
                       "; flanged aperture; S11 at 21 evenly spaced points of the band";
    std::ofstream(reference_file) << stored.dump(1) << "\n";
  }
}
