/*
 * Rebuilds the horn from its geometry file, runs the engine on that body, and prints the engine's
 * figures beside those of mode matching. Each stage of verify feeds the next: file, body, body of
 * revolution, model in the scratch folder, run. The first stage to fail puts its reason in
 * `detail` and returns with `ok` still false. The comparison is a separate step that takes two
 * finished simulations and needs no files.
 */
#include "optimize/verify.h"

#include <stdlib.h>

#include <algorithm>

#include "common/number_text/number_text.h"
#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "optimize/candidate.h"
#include "simulation/band_figures.h"
#include "simulation/command_line.h"
#include "simulation/engine_run.h"
#include "simulation/prepare_model.h"
#include "solvers/body_to_fullwave/body_to_fullwave.h"

namespace optimize {

namespace {

namespace fs = std::filesystem;

// A scratch folder for the engine's model and dumps, removed with them.
class Scratch {
 public:
  Scratch() {
    // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/corrhorn-optimize-verify-XXXXXX";
    // On failure `path` stays empty, which verify tests and the destructor skips.
    if (::mkdtemp(name) != nullptr) path = name;
  }
  ~Scratch() {
    // With an error code, remove_all reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  // A copy would remove the same folder a second time, perhaps while the other is still in use.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  fs::path path;
};

// The worst match is the largest value in dB: of -32, -18.5 and -25 it is -18.5. With no points
// the result is minus infinity.
double worst_s11(const simulation::Simulation& s) {
  double worst = -std::numeric_limits<double>::infinity();
  for (const simulation::S11Point& p : s.s11) worst = std::max(worst, p.s11_db);
  return worst;
}

std::string side_by_side(const std::string& figure, double modes, double engine, int decimals,
                         const std::string& unit) {
  return figure + ": mode matching " + number_text::fixed(modes, decimals) + " " + unit +
         ", engine " + number_text::fixed(engine, decimals) + " " + unit + "\n";
}

}  // namespace

Verification verify(const fs::path& geometry_file, const Requirements& r,
                    fullwave::MeshQuality mesh, int threads, const std::atomic<bool>* stop,
                    const std::function<void(const fullwave::EngineProgress&)>& on_progress) {
  Verification v;
  const geometry_reader::LoadResult loaded = geometry_reader::load_file(geometry_file.string());
  const body::BodyBuild built = body::build_body(loaded.evaluated.horn);
  // Both optionals are dereferenced below, so neither may be empty past this point.
  if (!built.body || !loaded.evaluated.horn.frequency_hz) {
    v.detail = geometry_file.string() + ": cannot read back the chosen horn";
    return v;
  }
  // Lives until verify returns, so the model's files outlast the run and are removed on every
  // path.
  Scratch scratch;
  if (scratch.path.empty()) {
    v.detail = "cannot make a scratch folder in /tmp for the engine's model";
    return v;
  }
  const fullwave::BodyOfRevolution revolution =
      body_to_fullwave::body_of_revolution(*built.body, *loaded.evaluated.horn.frequency_hz);
  fullwave::ModelOptions options;
  options.band_min_hz = r.band_min_hz;
  options.band_max_hz = r.band_max_hz;
  options.pattern_frequencies_hz = pattern_frequencies_hz(r);
  options.mesh = mesh;
  const simulation::WrittenModel model =
      simulation::prepare_model(revolution, options, scratch.path);
  if (model.status != simulation::PrepareStatus::ok) {
    v.detail = model.detail;
    return v;
  }
  simulation::RunSettings settings;
  settings.threads = threads;
  settings.stop = stop;
  settings.on_progress = on_progress;
  // The result is kept even when the run fails, so `ok` must be read before the figures are used.
  v.engine = simulation::run_simulation(model, revolution.aperture_radius_mm, settings);
  if (v.engine.status != simulation::SimulationStatus::ok) {
    v.detail = v.engine.detail;
    return v;
  }
  v.ok = true;
  return v;
}

void write_comparison_lines(std::ostream& out, const simulation::Simulation& modes,
                            const simulation::Simulation& engine) {
  out << side_by_side("worst S11 in the band", worst_s11(modes), worst_s11(engine), 2, "dB");
  // No half-angle is given, so the reflector efficiencies are left out; none are printed.
  const std::vector<simulation::BandFigure> by_modes =
      simulation::band_figures(modes.patterns, modes.s11, std::nullopt);
  const std::vector<simulation::BandFigure> by_engine =
      simulation::band_figures(engine.patterns, engine.s11, std::nullopt);
  // Figures are paired by position and labelled with the mode matching frequency, so both
  // simulations must hold the same pattern frequencies. With three figures against two, only the
  // first two pairs are printed.
  for (std::size_t n = 0; n < std::min(by_modes.size(), by_engine.size()); ++n) {
    const simulation::BandFigure& m = by_modes[n];
    const simulation::BandFigure& e = by_engine[n];
    const std::string at = " at " + number_text::ghz(m.frequency_hz) + " GHz";
    out << side_by_side("gain" + at, m.gain_dbi, e.gain_dbi, 2, "dBi")
        << side_by_side("-10 dB beamwidth E" + at, m.beamwidth_10db_e_deg, e.beamwidth_10db_e_deg,
                        1, "deg")
        << side_by_side("-10 dB beamwidth H" + at, m.beamwidth_10db_h_deg, e.beamwidth_10db_h_deg,
                        1, "deg")
        << side_by_side("cross-polar peak" + at, m.cross_polar_peak_db, e.cross_polar_peak_db, 2,
                        "dB");
  }
}

}  // namespace optimize
