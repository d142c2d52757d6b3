// The horn closed by its aperture's load, fed by TE11: one pass from the aperture back to
// the feed carries the reflection matrix seen forward from each face, one pass from the
// feed forward carries the waves. Each face is solved with its load in place (edge_face.h),
// which takes under half the work of forming the face's scattering matrix and joining it by
// the star product; folded into the face's equations, the load leaves one solve for the drives
// alone, and the waves passed on are kept as a map of the face's coefficients. Where the modes past
// the counts reach across a bore to the next face (or to the flanged aperture's basis), the load
// also carries them (reaching_modes.h): what comes back depends on the face's own coefficients, and
// each face's coefficients on the previous one's.
#include <cmath>
#include <complex>
#include <optional>

#include "solvers/modes/bore_waves.h"
#include "solvers/modes/dense.h"
#include "solvers/modes/edge_face.h"
#include "solvers/modes/radiation.h"
#include "solvers/modes/reaching_modes.h"
#include "solvers/modes/rim_system.h"

namespace modes {

namespace {

using Matrix = Eigen::MatrixXcd;
using detail::BoreCoupling;
using detail::FaceLoad;
using detail::FaceSystem;
using detail::LoadedFace;

Eigen::VectorXcd travel(const Eigen::VectorXcd& kz, double length) {
  return (std::complex<double>(0.0, -length) * kz).array().exp();
}

// A reflection matrix seen from `length` further back along a uniform guide.
Matrix moved_back(const Matrix& g, const Eigen::VectorXcd& kz, double length) {
  const Eigen::VectorXcd p = travel(kz, length);
  return p.asDiagonal() * g * p.asDiagonal();
}

Eigen::VectorXcd moved_forward(const Eigen::VectorXcd& a, const Eigen::VectorXcd& kz,
                               double length) {
  return a.cwiseProduct(travel(kz, length));
}

// The load a face meets across its larger bore from what lies beyond, solved for the waves
// arriving there (its reflection and coefficients per wave) and, where the modes past the count
// reach it (`coupling`), per unit source on its edge functions, which the face's own coefficients
// drive through coupling->after_from_before.
FaceLoad load_across(const LoadedFace& after, const BoreCoupling* coupling,
                     const Eigen::VectorXcd& kz, double length) {
  FaceLoad load;
  load.g = moved_back(after.reflection, kz, length);
  if (coupling == nullptr) return load;
  const Eigen::VectorXcd p = travel(kz, length);
  const Eigen::Index edges = coupling->after.rows();
  load.h_waves = p.asDiagonal() * after.reflection_by_source;
  load.h_coefficients = coupling->after_from_before;
  // The face's equations meet the next one's coefficients on its edge functions alone.
  const Matrix& by_edges = coupling->before_by_after;
  load.k_own = coupling->before;
  load.k_waves = detail::product(by_edges, after.u_by_source.middleRows(coupling->offset, edges));
  load.e = detail::product(by_edges, after.u.middleRows(coupling->offset, edges)) * p.asDiagonal();
  return load;
}

// The coupling across a bore from its series (`summed`, possibly null) where they serve k, else
// mode by mode.
BoreCoupling coupling_across(const ReachingMoments* summed, const FaceBasis& before,
                             const Eigen::VectorXcd& s_before, const std::vector<Mode>& after_modes,
                             const Eigen::MatrixXd& q, Eigen::Index offset, double length,
                             double k) {
  if (summed != nullptr && !summed->empty() && k <= summed->k_max)
    return detail::bore_coupling(*summed, s_before, k);
  return detail::bore_coupling(before.large_reaching, before.large_reaching_x, s_before,
                               after_modes, q, offset, length, k);
}

// The waves arriving at the aperture on the modes past the last bore's count that reach it: with
// E_f = X^T S u at the last face and E_a = Q c at the aperture, the wave towards the aperture is
// e (E_f - e E_a) / (1 - e^2) there, e = exp(-j kz L), in E's units, sqrt z times the wave's.
Eigen::VectorXcd reaching_waves(const FaceBasis& last_face, const Eigen::VectorXcd& s,
                                const Eigen::VectorXcd& u, const detail::RimReaching& on_rim,
                                const Eigen::VectorXcd& c, double length, double k) {
  const auto n = static_cast<Eigen::Index>(on_rim.modes.size());
  const Eigen::VectorXcd kz = axial_wavenumbers(on_rim.modes, k);
  const Eigen::VectorXcd z = wave_impedances(on_rim.modes, kz, k);
  const Eigen::VectorXcd at_face =
      last_face.large_reaching_x.leftCols(n).transpose().cast<std::complex<double>>() *
      s.cwiseProduct(u);
  const Eigen::VectorXcd at_aperture =
      on_rim.q.cast<std::complex<double>>() * c.segment(on_rim.offset, on_rim.q.cols());
  Eigen::VectorXcd w(n);
  for (Eigen::Index m = 0; m < n; ++m) {
    const std::complex<double> e = std::exp(std::complex<double>(0.0, -length) * kz[m]);
    w[m] = e * (at_face[m] - e * at_aperture[m]) / (1.0 - e * e) / std::sqrt(z[m]);
  }
  return w;
}

}  // namespace

Response respond(const Model& model, double frequency, ApertureReflection reflection,
                 const RimBasis* rim) {
  const double k = wavenumber(frequency);
  const detail::BoreWaves waves = detail::bore_waves(model, k);
  const std::size_t last = model.bore_modes.size() - 1, faces = model.faces.size();
  std::optional<RimBasis> own_rim;
  std::optional<detail::RimSystem> rim_system;
  std::optional<BoreCoupling> rim_coupling;
  detail::RimReaching on_rim;      // the last bore's reaching modes on the aperture's basis
  Eigen::VectorXcd system_s_last;  // the last face's S, for the waves reaching the aperture
  std::vector<FaceSystem> systems(faces);
  const auto system = [&](std::size_t i) -> FaceSystem& {
    if (systems[i].k.size() == 0) systems[i] = detail::system_at(model, i, k);
    return systems[i];
  };

  // The aperture, closed on the last bore's waves, and with its basis solved in the loop's
  // place when the last face's reaching modes meet it.
  LoadedFace aperture;
  if (reflection == ApertureReflection::flanged) {
    if (rim == nullptr)
      rim = &own_rim.emplace(rim_basis(model.bore_modes[last], model.radii[last], k, false));
    detail::RimSystem& s = rim_system.emplace(detail::rim_system(*rim, k));
    const FaceBasis& before = model.faces[faces - 1].basis;
    if (!before.large_reaching.empty()) {
      on_rim = detail::rim_reaching(*rim, static_cast<Eigen::Index>(model.bore_modes[last].size()),
                                    static_cast<Eigen::Index>(before.large_reaching.size()));
      system_s_last = system(faces - 1).s;
      // The series serve only the basis they were summed towards.
      const ReachingMoments* summed =
          last < model.reaching.size() ? &model.reaching[last] : nullptr;
      const bool same_basis = summed != nullptr && summed->rim_ka_max == rim->ka_max &&
                              summed->rim_guide_modes == rim->guide.size();
      rim_coupling = coupling_across(same_basis ? summed : nullptr, before, system_s_last,
                                     on_rim.modes, on_rim.q, on_rim.offset, model.lengths[last], k);
      const Eigen::Index edges = rim_coupling->after.rows();
      s.a.block(on_rim.offset, on_rim.offset, edges, edges) += rim_coupling->after;
    }
    const detail::Lu lu(s.a);
    aperture.u = lu.solve(s.drive);
    aperture.reflection = detail::product(s.bore_map, aperture.u);
    aperture.reflection.diagonal().array() -= 1.0;
    if (rim_coupling) {
      const Eigen::Index edges = rim_coupling->after.rows();
      Matrix unit = Matrix::Zero(s.a.rows(), edges);
      unit.middleRows(rim_coupling->offset, edges).setIdentity();
      aperture.u_by_source = lu.solve(unit);
      aperture.reflection_by_source = detail::product(s.bore_map, aperture.u_by_source);
    }
  } else {
    aperture.reflection = aperture_load(model.bore_modes[last], model.radii[last], k, reflection);
  }

  std::vector<LoadedFace> solved(faces);
  std::vector<std::optional<BoreCoupling>> couplings(faces);  // bore i's, before face i
  FaceLoad load = load_across(aperture, rim_coupling ? &*rim_coupling : nullptr, waves.kz[last],
                              model.lengths[last]);
  for (std::size_t i = faces; i-- > 0;) {
    // Faces keep the modes that reach across a bore only where it couples them.
    if (i > 0 && !model.faces[i].basis.small_reaching.empty()) {
      const FaceBasis& after = model.faces[i].basis;
      couplings[i] =
          coupling_across(i < model.reaching.size() ? &model.reaching[i] : nullptr,
                          model.faces[i - 1].basis, system(i - 1).s, after.small_reaching,
                          after.small_reaching_q, after.first_edge(), model.lengths[i], k);
    }
    FaceSystem* own = model.faces[i].widens ? &system(i) : nullptr;
    if (couplings[i]) {
      // The face's own system, used here last, takes the bore's term in place.
      const BoreCoupling& c = *couplings[i];
      const Eigen::Index edges = c.after.rows();
      systems[i].k.block(c.offset, c.offset, edges, edges) += c.after;
      solved[i] = detail::loaded_face(model, i, k, load, own, c.offset, edges);
    } else {
      solved[i] = detail::loaded_face(model, i, k, load, own);
    }
    systems[i] = FaceSystem{};
    load = load_across(solved[i], couplings[i] ? &*couplings[i] : nullptr, waves.kz[i],
                       model.lengths[i]);
  }

  const double amplitude = std::sqrt(2.0);  // unit power
  Eigen::VectorXcd a = Eigen::VectorXcd::Zero(waves.kz[0].size());
  a[0] = amplitude;
  Eigen::VectorXcd u;  // the previous face's coefficients
  for (std::size_t i = 0; i < faces; ++i) {
    const LoadedFace& f = solved[i];
    const Eigen::VectorXcd arriving = moved_forward(a, waves.kz[i], model.lengths[i]);
    Eigen::VectorXcd own = f.u.size() > 0 ? Eigen::VectorXcd(f.u * arriving) : Eigen::VectorXcd();
    Eigen::VectorXcd source;
    if (couplings[i]) {
      source = couplings[i]->after_from_before * u;
      own += f.u_by_source * source;
    }
    if (f.through.size() > 0) {
      a = f.through * arriving;
      if (couplings[i]) a += f.through_by_source * source;
    } else {
      a = f.waves_of(own);  // b2 = Z u, the sources' share in u
    }
    u = std::move(own);
  }
  Response r;
  r.s11 = load.g(0, 0);
  r.aperture.radius = model.radii[last];
  r.aperture.k = k;
  r.aperture.modes = model.bore_modes[last];
  r.aperture.leaving = moved_forward(a, waves.kz[last], model.lengths[last]);
  r.aperture.returning = aperture.reflection * r.aperture.leaving;
  Eigen::VectorXcd rim_source;
  if (rim_coupling) {
    rim_source = rim_coupling->after_from_before * u;
    r.aperture.returning += aperture.reflection_by_source * rim_source;
  }
  if (rim_system) {
    Eigen::VectorXcd c = aperture.u * r.aperture.leaving;
    Eigen::VectorXcd reaching;
    if (rim_coupling) {
      c += aperture.u_by_source * rim_source;
      reaching = reaching_waves(model.faces[faces - 1].basis, system_s_last, u, on_rim, c,
                                model.lengths[last], k);
    }
    r.radiating = detail::rim_waves_of(*rim, c, k, r.aperture.leaving, reaching);
  } else {
    r.radiating = r.aperture;
  }
  return r;
}

}  // namespace modes
