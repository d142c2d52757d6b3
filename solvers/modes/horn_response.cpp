// The horn closed by its aperture's load, fed by TE11: one pass from the aperture back to
// the feed carries the reflection matrix seen forward from each face, one pass from the
// feed forward carries the waves. Each face is solved with its load in place (edge_face.h),
// which takes under half the work of forming the face's scattering matrix and joining it by
// the star product.
#include <cmath>
#include <complex>
#include <optional>

#include "solvers/modes/bore_waves.h"
#include "solvers/modes/dense.h"
#include "solvers/modes/edge_face.h"
#include "solvers/modes/radiation.h"

namespace modes {

namespace {

using Matrix = Eigen::MatrixXcd;

// A reflection matrix seen from `length` further back along a uniform guide.
Matrix moved_back(const Matrix& g, const Eigen::VectorXcd& kz, double length) {
  const Eigen::VectorXcd p = (std::complex<double>(0.0, -length) * kz).array().exp();
  return p.asDiagonal() * g * p.asDiagonal();
}

Eigen::VectorXcd moved_forward(const Eigen::VectorXcd& a, const Eigen::VectorXcd& kz,
                               double length) {
  return a.cwiseProduct((std::complex<double>(0.0, -length) * kz).array().exp().matrix());
}

using detail::LoadedFace;

}  // namespace

Response respond(const Model& model, double frequency, ApertureReflection reflection,
                 const RimBasis* rim) {
  const double k = wavenumber(frequency);
  const detail::BoreWaves waves = detail::bore_waves(model, k);
  const std::size_t last = model.bore_modes.size() - 1;
  std::optional<RimBasis> own_rim;
  std::optional<RimSolution> rim_solution;
  Matrix load;
  if (reflection == ApertureReflection::flanged) {
    if (rim == nullptr)
      rim = &own_rim.emplace(rim_basis(model.bore_modes[last], model.radii[last], k, false));
    load = rim_solution.emplace(solve_rim(*rim, k)).reflection;
  } else {
    load = aperture_load(model.bore_modes[last], model.radii[last], k, reflection);
  }

  std::vector<Matrix> through(model.faces.size());
  Matrix g = moved_back(load, waves.kz[last], model.lengths[last]);
  for (std::size_t i = model.faces.size(); i-- > 0;) {
    LoadedFace f = detail::loaded_face(model, i, k, g);
    through[i] = std::move(f.through);
    g = moved_back(f.reflection, waves.kz[i], model.lengths[i]);
  }

  const double amplitude = std::sqrt(2.0);  // unit power
  Eigen::VectorXcd a = Eigen::VectorXcd::Zero(waves.kz[0].size());
  a[0] = amplitude;
  for (std::size_t i = 0; i < model.faces.size(); ++i)
    a = through[i] * moved_forward(a, waves.kz[i], model.lengths[i]);
  Response r;
  r.s11 = g(0, 0);
  r.aperture.radius = model.radii[last];
  r.aperture.k = k;
  r.aperture.modes = model.bore_modes[last];
  r.aperture.leaving = moved_forward(a, waves.kz[last], model.lengths[last]);
  r.aperture.returning = load * r.aperture.leaving;
  r.radiating = rim_solution ? rim_waves(*rim, *rim_solution, k, r.aperture.leaving) : r.aperture;
  return r;
}

}  // namespace modes
