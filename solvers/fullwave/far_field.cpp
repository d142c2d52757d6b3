#include <openEMS/nf2ff_calc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "common/physics/constants.h"
#include "solvers/fullwave/far_field.h"
#include "solvers/fullwave/field_dump.h"
#include "solvers/fullwave/model_xml.h"

namespace fullwave {

namespace {

constexpr double far_field_radius_m = 1.0;
// Samples per wavelength around the cylindrical box: the far-field integral's phase varies
// along the turn far faster than the fields, which the engine needs few angles for.
constexpr double samples_per_wavelength_around = 10.0;

// Components even about the electric symmetry plane x = 0: the normal electric field and the
// tangential magnetic field. The engine's node interpolation halves or zeroes them on that
// plane, where it lacks the mirrored half cell.
constexpr int even_electric[] = {0};
constexpr int even_magnetic[] = {1, 2};

// One face's fields in the layout the far-field library takes, [component][x][y][z], allocated
// as the engine's own arrays are (it may replace them when it mirrors a plane).
struct FaceFields {
  std::complex<float>**** components;
  std::size_t nx, ny, nz;

  // A full turn of angles gets its closing line, a copy of the first.
  FaceFields(const FieldDump& dump, std::size_t frequency)
      : nx(dump.lines[0].size()),
        ny(dump.lines[1].size() + (dump.cylindrical ? 1 : 0)),
        nz(dump.lines[2].size()) {
    components = new std::complex<float>***[3];
    for (int c = 0; c < 3; ++c) {
      components[c] = new std::complex<float>**[nx];
      for (std::size_t i = 0; i < nx; ++i) {
        components[c][i] = new std::complex<float>*[ny];
        for (std::size_t j = 0; j < ny; ++j) {
          components[c][i][j] = new std::complex<float>[nz];
          for (std::size_t k = 0; k < nz; ++k)
            components[c][i][j][k] =
                std::complex<float>(dump.at(frequency, c, i, j % dump.lines[1].size(), k));
        }
      }
    }
  }

  // Values on x = 0 from the two next lines, for a component even in x: f = A + B x^2.
  void complete_even(const std::vector<double>& x, int component) {
    const double x1 = x[1] * x[1];
    const double x2 = x[2] * x[2];
    for (std::size_t j = 0; j < ny; ++j)
      for (std::size_t k = 0; k < nz; ++k) {
        const std::complex<double> f1(components[component][1][j][k]);
        const std::complex<double> f2(components[component][2][j][k]);
        components[component][0][j][k] = std::complex<float>((x2 * f1 - x1 * f2) / (x2 - x1));
      }
  }
};

}  // namespace

FarFieldResult far_field(const std::filesystem::path& folder, const ModelPlan& plan,
                         const std::vector<double>& frequencies_hz,
                         const std::vector<double>& theta, const std::vector<double>& phi,
                         int threads) {
  std::vector<FieldDump> e_dumps;
  std::vector<FieldDump> h_dumps;
  for (Face face : all_faces) {
    if (!plan.far_field_faces[face]) continue;
    for (char field : {'E', 'H'}) {
      DumpResult read = read_field_dump(folder / (far_field_dump_name(field, face) + ".h5"));
      if (read.status != ReadStatus::ok) return {read.status, read.detail, {}};
      (field == 'E' ? e_dumps : h_dumps).push_back(std::move(read.dump));
    }
  }

  if (plan.grid == Grid::cylindrical && !frequencies_hz.empty()) {
    const double highest = *std::max_element(frequencies_hz.begin(), frequencies_hz.end());
    const double circumference = 2 * std::numbers::pi * plan.far_field_box.hi[0] * 1e-3;
    const auto count = static_cast<std::size_t>(std::ceil(
        samples_per_wavelength_around * circumference * highest / physics::speed_of_light));
    for (auto* dumps : {&e_dumps, &h_dumps})
      for (FieldDump& dump : *dumps) dump = resampled_around(dump, count);
  }
  const std::vector<float> theta_f(theta.begin(), theta.end());
  const std::vector<float> phi_f(phi.begin(), phi.end());
  const std::vector<float> center{0.0f, 0.0f, static_cast<float>(plan.aperture_z_mm * 1e-3)};
  const bool quarter = plan.symmetry == Symmetry::quarter;
  FarFieldResult result;
  for (double frequency : frequencies_hz) {
    nf2ff_calc transform(static_cast<float>(frequency), theta_f, phi_f, center);
    transform.SetNumThreads(static_cast<unsigned>(threads));
    transform.SetRadius(far_field_radius_m);
    if (quarter) {
      transform.SetMirror(MIRROR_PEC, 0, 0.0f);
      transform.SetMirror(MIRROR_PMC, 1, 0.0f);
    }
    if (plan.ground_plane)
      transform.SetMirror(MIRROR_PEC, 2, static_cast<float>(plan.aperture_z_mm * 1e-3));
    for (std::size_t face = 0; face < e_dumps.size(); ++face) {
      const FieldDump& e = e_dumps[face];
      const FieldDump& h = h_dumps[face];
      std::size_t f = 0;
      while (f < e.frequencies_hz.size() &&
             std::abs(e.frequencies_hz[f] - frequency) > 1e-6 * frequency)
        ++f;
      if (f == e.frequencies_hz.size() || h.frequencies_hz != e.frequencies_hz)
        return {ReadStatus::malformed,
                "the far-field dumps hold no field at " + std::to_string(frequency / 1e9) + " GHz",
                {}};
      FaceFields e_fields(e, f);
      FaceFields h_fields(h, f);
      if (quarter && e.lines[0].size() >= 3 && std::abs(e.lines[0][0]) < 1e-12) {
        for (int c : even_electric) e_fields.complete_even(e.lines[0], c);
        for (int c : even_magnetic) h_fields.complete_even(e.lines[0], c);
      }
      std::vector<double> around = e.lines[1];
      if (e.cylindrical) around.push_back(around.front() + 2 * std::numbers::pi);
      const std::vector<double>* axes[3] = {&e.lines[0], &around, &e.lines[2]};
      float* lines[3];
      unsigned int counts[3];
      for (int n = 0; n < 3; ++n) {
        counts[n] = static_cast<unsigned int>(axes[n]->size());
        lines[n] = new float[counts[n]];
        for (unsigned int m = 0; m < counts[n]; ++m)
          lines[n][m] = static_cast<float>((*axes[n])[m]);
      }
      const bool added = transform.AddPlane(lines, counts, e_fields.components, h_fields.components,
                                            e.cylindrical ? 1 : 0);
      // A mirrored plane's lines replace ours in the array; what it holds now is ours to free.
      for (float* line : lines) delete[] line;
      if (!added)
        return {ReadStatus::malformed, "the far-field library refused a face of the box", {}};
    }
    FarFieldGrid grid;
    grid.frequency_hz = frequency;
    grid.theta = theta;
    grid.phi = phi;
    std::complex<double>** e_theta = transform.GetETheta();
    std::complex<double>** e_phi = transform.GetEPhi();
    for (std::size_t t = 0; t < theta.size(); ++t) {
      grid.e_theta.emplace_back(e_theta[t], e_theta[t] + phi.size());
      grid.e_phi.emplace_back(e_phi[t], e_phi[t] + phi.size());
    }
    result.grids.push_back(std::move(grid));
  }
  return result;
}

}  // namespace fullwave
