// Cost of the mode-matching analysis: preparing a horn, one frequency at the converged
// mode count, and a whole 201-point sweep (convergence and patterns included), for horns
// read from geometry files through the physical model: 3 sections (45 degrees, aperture
// radius one wavelength), 10 sections (30 degrees), 40 sections (12 degrees), and the design
// grid's three slowest horns, which the build designs with corrhorn from their parameter files.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "solvers/body_to_modes/body_to_modes.h"
#include "solvers/modes/analysis.h"
#include "solvers/modes/dense.h"

namespace {

struct Design {
  const char* file;
  double band_min, band_max, design;  // Hz
};

const std::map<std::string, Design> designs = {
    {"3_sections", {"tests/horn/body/data/flare45_mm.geo", 8.5e9, 12e9, 10e9}},
    {"10_sections",
     {"tests/cases/nslot10_metres_exterior/expected/files/ten.geo", 9.5e9, 12e9, 10e9}},
    {"40_sections", {"tests/report/data/forty_sections_mm.geo", 8.5e9, 12e9, 10e9}},
    // The design grid's slowest (bench/modes_grid.md), each band kept above its guide's cutoff:
    // 70 degrees, 5 wavelengths, 10 corrugations per wavelength, a 1.5 mm ridge, 47 sections;
    {"grid031_47_sections", {GRID_DIR "/grid031.geo", 10e9, 11.5e9, 10e9}},
    // 70 degrees, 5 wavelengths, 10 corrugations per wavelength, a 0.5 mm ridge, 45 sections;
    {"grid030_45_sections", {GRID_DIR "/grid030.geo", 8.5e9, 11.5e9, 10e9}},
    // 10 degrees, 5 wavelengths, 10 corrugations per wavelength, 47 sections, 0.8 m long;
    {"grid013_47_sections", {GRID_DIR "/grid013.geo", 9.981e9, 11.5e9, 10e9}},
    // 64 degrees, 3.8 wavelengths, 8 corrugations per wavelength, 28 sections (among the slowest
    // before the short bores' modes coupled the faces).
    {"grid055_28_sections", {GRID_DIR "/grid055.geo", 9.4e9, 11.5e9, 10e9}},
};

modes::Horn horn_of(const Design& d) {
  const geometry_reader::LoadResult loaded = geometry_reader::load_file(
      d.file[0] == '/' ? std::string(d.file) : std::string(SOURCE_DIR) + "/" + d.file);
  const body::BodyBuild build = body::build_body(loaded.evaluated.horn);
  return body_to_modes::horn_of(build.body.value_or(body::HornBody{}));
}

modes::SweepRequest request_for(const Design& d, int points) {
  modes::SweepRequest r;
  r.band_min = d.band_min;
  r.band_max = d.band_max;
  r.points = points;
  r.pattern_frequencies = {d.design};
  return r;
}

// The count the rule settles on for the band's top and the design frequency.
const modes::Convergence& converged(const std::string& name) {
  static std::map<std::string, modes::Convergence> found;
  if (auto it = found.find(name); it != found.end()) return it->second;
  const Design& d = designs.at(name);
  modes::ConvergenceSettings settings;
  settings.reflection = modes::ApertureReflection::flanged;  // the tools' load
  modes::Convergence c = modes::converge(horn_of(d), {d.band_max, d.design}, settings);
  modes::add_reaching_moments(c.horn_model.model);  // as the sweep shares them across the band
  return found.emplace(name, std::move(c)).first->second;
}

void counters(benchmark::State& state, const modes::Convergence& c) {
  state.counters["modes"] = c.modes_in_widest_bore;
  state.counters["converged"] = c.converged ? 1 : 0;
}

// The aperture's loads timed: each mode meeting free space on its own, and the flanged
// aperture's coupled modes.
const std::map<std::string, modes::ApertureReflection> loads = {
    {"free_space", modes::ApertureReflection::free_space},
    {"flanged", modes::ApertureReflection::flanged},
};

void BM_S11AtOneFrequency(benchmark::State& state, const std::string& name,
                          modes::ApertureReflection load) {
  const modes::Convergence& c = converged(name);
  for (auto _ : state)
    benchmark::DoNotOptimize(modes::respond(c.horn_model.model, designs.at(name).design, load));
  counters(state, c);
}

// One frequency as the sweep runs it: the flanged load's rim basis (built once for the band's
// top, outside the timing) shared.
void BM_S11InSweep(benchmark::State& state, const std::string& name,
                   modes::ApertureReflection load) {
  const modes::Convergence& c = converged(name);
  const Design& d = designs.at(name);
  const modes::RimBasis rim =
      modes::rim_basis(c.horn_model.model.bore_modes.back(), c.horn_model.model.radii.back(),
                       modes::wavenumber(d.band_max));
  // The last bore's sums towards this basis too, as the sweep makes them.
  modes::Model model = c.horn_model.model;
  modes::add_reaching_moments(model, 1, &rim);
  for (auto _ : state) benchmark::DoNotOptimize(modes::respond(model, d.design, load, &rim));
  counters(state, c);
}

void BM_S11AndDirectivityAtOneFrequency(benchmark::State& state, const std::string& name,
                                        modes::ApertureReflection load) {
  const modes::Convergence& c = converged(name);
  for (auto _ : state)
    benchmark::DoNotOptimize(modes::figures(c.horn_model.model, designs.at(name).design, load));
  counters(state, c);
}

// The whole sweep, its own mode count converged with the load.
void BM_Sweep201(benchmark::State& state, const std::string& name, modes::ApertureReflection load) {
  const Design& d = designs.at(name);
  const modes::Horn horn = horn_of(d);
  modes::SweepRequest request = request_for(d, 201);
  request.convergence.reflection = load;
  modes::SweepResult result;
  for (auto _ : state) result = modes::sweep(horn, request);
  counters(state, result.convergence);
}

// The dense algebra no face can avoid, at the face matrices' sizes of one frequency: the LU of the
// larger side's square matrix, its solve for the smaller side's columns and the product that gives
// the reflection seen from the smaller side, on random matrices through the same library. A
// frequency's time over this is how far the solver is from the limit of the linear algebra.
void BM_DenseFloor(benchmark::State& state, const std::string& name) {
  const modes::Model& model = converged(name).horn_model.model;
  struct FaceSizes {
    Eigen::MatrixXcd square, columns, rows;
  };
  std::vector<FaceSizes> faces;
  for (const modes::Face& face : model.faces) {
    const auto small = face.basis.large_x.rows(), large = face.basis.large_x.cols();
    faces.push_back({Eigen::MatrixXcd::Random(large, large) +
                         Eigen::MatrixXcd::Identity(large, large) * static_cast<double>(large),
                     Eigen::MatrixXcd::Random(large, small),
                     Eigen::MatrixXcd::Random(small, large)});
  }
  for (auto _ : state)
    for (const FaceSizes& f : faces) {
      const Eigen::MatrixXcd w = modes::detail::Lu(f.square).solve(f.columns);
      benchmark::DoNotOptimize(modes::detail::product(f.rows, w));
    }
  counters(state, converged(name));
}

void BM_Prepare(benchmark::State& state, const std::string& name) {
  const modes::Horn horn = horn_of(designs.at(name));
  const int count = converged(name).modes_in_widest_bore;
  const double k_max = modes::wavenumber(designs.at(name).band_max);
  // The model as a sweep prepares it: the faces, then the series of the modes that reach across
  // short bores.
  for (auto _ : state) {
    modes::HornModel model = modes::model_horn(horn, count, 1, k_max);
    modes::add_reaching_moments(model.model);
    benchmark::DoNotOptimize(model);
  }
  state.counters["modes"] = count;
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [name, design] : designs) {
    benchmark::RegisterBenchmark(("Prepare/" + name).c_str(), BM_Prepare, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("DenseFloor/" + name).c_str(), BM_DenseFloor, name)
        ->Unit(benchmark::kMillisecond);
    for (const auto& [load_name, load] : loads) {
      const std::string suffix = "/" + name + "/" + load_name;
      benchmark::RegisterBenchmark(("S11AtOneFrequency" + suffix).c_str(), BM_S11AtOneFrequency,
                                   name, load)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("S11InSweep" + suffix).c_str(), BM_S11InSweep, name, load)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("S11AndDirectivityAtOneFrequency" + suffix).c_str(),
                                   BM_S11AndDirectivityAtOneFrequency, name, load)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("Sweep201" + suffix).c_str(), BM_Sweep201, name, load)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
