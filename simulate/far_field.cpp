/*
 * Turns the near-field files recorded on the faces of a box into far-field grids, one per
 * frequency. It gathers the file names of the faces the plan marks, sets up the openEMS transform
 * with its radius and mirror planes, feeds it the E and H files pair by pair, and finally copies
 * the fields out. A missing or unusable file ends the run with a status and message and no grids.
 */
#include <openEMS/nf2ff.h>

#include "simulate/simulate.h"

namespace simulate {

namespace {

constexpr const char* face_names[6] = {"xn", "xp", "yn", "yp", "zn", "zp"};
constexpr double far_field_radius_m = 1.0;  // the library's peak directivity is right only here

// The library takes single precision, so the values are narrowed here; the result grids keep the
// caller's doubles.
std::vector<float> as_float(const std::vector<double>& values) {
  return {values.begin(), values.end()};
}

}  // namespace

FarFieldResult far_field(const std::filesystem::path& folder, const ModelPlan& plan,
                         const std::vector<double>& frequencies_hz,
                         const std::vector<double>& theta, const std::vector<double>& phi,
                         int threads) {
  FarFieldResult result;
  std::vector<std::string> e_files;
  std::vector<std::string> h_files;
  // The plan's face flags share the index order of face_names: x, y, z, with the lower side before
  // the upper.
  for (int face = 0; face < 6; ++face) {
    if (!plan.far_field_faces[face]) continue;
    const std::string stem = std::string(far_field_dump_prefix) + '_';
    e_files.push_back((folder / (stem + "E_" + face_names[face] + ".h5")).string());
    h_files.push_back((folder / (stem + "H_" + face_names[face] + ".h5")).string());
  }
  for (const std::string& file : e_files)
    if (!std::filesystem::exists(file)) return {ReadStatus::unreadable, "missing " + file, {}};

  // The plan gives millimetres and the transform works in metres.
  const std::vector<float> center{0.0f, 0.0f, static_cast<float>(plan.aperture_z_mm * 1e-3)};
  nf2ff transform(as_float(frequencies_hz), as_float(theta), as_float(phi), center,
                  static_cast<unsigned>(threads));
  transform.SetVerboseLevel(0);
  transform.SetRadius(far_field_radius_m);
  // The quarter model records only part of the surface. An electric mirror at x = 0 and a magnetic
  // one at y = 0 supply the rest, as fits a field polarised along x.
  if (plan.symmetry == Symmetry::quarter) {
    transform.SetMirror(MIRROR_PEC, 0, 0.0f);
    transform.SetMirror(MIRROR_PMC, 1, 0.0f);
  }
  // The ground plane acts as an electric mirror lying in the aperture plane, not at z = 0.
  if (plan.ground_plane)
    transform.SetMirror(MIRROR_PEC, 2, static_cast<float>(plan.aperture_z_mm * 1e-3));
  for (std::size_t i = 0; i < e_files.size(); ++i)
    if (!transform.AnalyseFile(e_files[i], h_files[i]))
      return {ReadStatus::malformed, "cannot take the far field of " + e_files[i], {}};

  for (std::size_t f = 0; f < frequencies_hz.size(); ++f) {
    FarFieldGrid grid;
    grid.frequency_hz = frequencies_hz[f];
    grid.theta = theta;
    grid.phi = phi;
    // The arrays belong to the transform and are indexed by theta, then phi. Each row is copied
    // below, so the grids outlive it.
    std::complex<double>** e_theta = transform.GetETheta(f);
    std::complex<double>** e_phi = transform.GetEPhi(f);
    for (std::size_t t = 0; t < theta.size(); ++t) {
      grid.e_theta.emplace_back(e_theta[t], e_theta[t] + phi.size());
      grid.e_phi.emplace_back(e_phi[t], e_phi[t] + phi.size());
    }
    result.grids.push_back(std::move(grid));
  }
  return result;
}

}  // namespace simulate
