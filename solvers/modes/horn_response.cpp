// The horn closed by its aperture's load, fed by TE11: one pass from the aperture back to
// the feed carries the reflection matrix seen forward from each face, one pass from the
// feed forward carries the waves. Each face is solved with its load in place (edge_face.h),
// which takes under half the work of forming the face's scattering matrix and joining it by
// the star product. Where the modes past the counts reach across a bore to the next face (or to
// the flanged aperture's basis), the load also carries them (reaching_modes.h): what comes back
// depends on the face's own coefficients, and each face's coefficients on the previous one's.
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

// What a face sees across its larger bore: what lies beyond solved for the waves arriving there
// (its reflection and coefficients per wave) and, where the modes past the count reach it
// (`coupling`), per unit source on its edge functions, which the face's own coefficients drive
// through coupling->after_from_before.
struct Beyond {
  Matrix reflection, u;
  Matrix reflection_by_source, u_by_source;
};

FaceLoad load_across(const Beyond& after, const BoreCoupling* coupling, const Eigen::VectorXcd& kz,
                     double length) {
  FaceLoad load;
  load.g = moved_back(after.reflection, kz, length);
  if (coupling == nullptr) return load;
  const Eigen::VectorXcd p = travel(kz, length);
  const Eigen::Index edges = coupling->after.rows();
  load.h_waves = p.asDiagonal() * after.reflection_by_source;
  load.h_coefficients = coupling->after_from_before;
  // The face's equations meet the next one's coefficients on its edge functions alone.
  const Matrix by_edges = coupling->before_by_after;
  load.k_own = coupling->before;
  load.k_waves = detail::product(by_edges, after.u_by_source.middleRows(coupling->offset, edges));
  load.e = detail::product(by_edges, after.u.middleRows(coupling->offset, edges)) * p.asDiagonal();
  return load;
}

// The bore between face i - 1 and face i (or the aperture's basis) couples them when both keep
// the modes that reach across it.
bool reaches(const FaceBasis& before, const FaceBasis& after) {
  return !before.large_reaching.empty() && !after.small_reaching.empty();
}

// The waves arriving at the aperture on the modes past the last bore's count that reach it: with
// E_f = X^T S u at the last face and E_a = Q c at the aperture, the wave towards the aperture is
// e (E_f - e E_a) / (1 - e^2) there, e = exp(-j kz L), in E's units, sqrt z times the wave's.
Eigen::VectorXcd reaching_waves(const FaceBasis& last_face, const Eigen::VectorXcd& s,
                                const Eigen::VectorXcd& u, const RimBasis& rim,
                                const Eigen::VectorXcd& c, double length, double k) {
  const auto count = static_cast<Eigen::Index>(rim.bore_in_guide.size());
  const Eigen::MatrixXd q = detail::rim_reaching_q(
      rim, count, static_cast<Eigen::Index>(last_face.large_reaching.size()));
  const Eigen::Index n = q.rows();
  const std::vector<Mode> modes(last_face.large_reaching.begin(),
                                last_face.large_reaching.begin() + n);
  const Eigen::VectorXcd kz = axial_wavenumbers(modes, k);
  const Eigen::VectorXcd z = wave_impedances(modes, kz, k);
  const Eigen::VectorXcd at_face =
      last_face.large_reaching_x.leftCols(n).transpose().cast<std::complex<double>>() *
      s.cwiseProduct(u);
  const Eigen::VectorXcd at_aperture = q.cast<std::complex<double>>() * c;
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
  Eigen::VectorXcd system_s_last;  // the last face's S, for the waves reaching the aperture
  std::vector<FaceSystem> systems(faces);
  const auto system = [&](std::size_t i) -> const FaceSystem& {
    if (systems[i].k.size() == 0) systems[i] = detail::system_at(model, i, k);
    return systems[i];
  };

  // The aperture, closed on the last bore's waves, and with its basis solved in the loop's
  // place when the last face's reaching modes meet it.
  Beyond aperture;
  if (reflection == ApertureReflection::flanged) {
    if (rim == nullptr)
      rim = &own_rim.emplace(rim_basis(model.bore_modes[last], model.radii[last], k, false));
    detail::RimSystem& s = rim_system.emplace(detail::rim_system(*rim, k));
    const FaceBasis& before = model.faces[faces - 1].basis;
    if (model.faces[faces - 1].widens && !before.large_reaching.empty()) {
      const auto count = static_cast<Eigen::Index>(model.bore_modes[last].size());
      const Eigen::MatrixXd q = detail::rim_reaching_q(
          *rim, count, static_cast<Eigen::Index>(before.large_reaching.size()));
      std::vector<Mode> rim_modes(rim->guide.begin() + count,
                                  rim->guide.begin() + count + q.rows());
      // The basis's edge functions, after the bore's TE modes, alone meet those modes.
      const auto te = static_cast<Eigen::Index>(rim->te_modes.size());
      const ReachingMoments* summed =
          last < model.reaching.size() ? &model.reaching[last] : nullptr;
      if (summed != nullptr && !summed->empty() && k <= summed->k_max &&
          summed->rim_ka_max == rim->ka_max && summed->rim_guide_modes == rim->guide.size())
        rim_coupling = detail::bore_coupling(*summed, system(faces - 1).s, k);
      else
        rim_coupling = detail::bore_coupling(
            before.large_reaching, before.large_reaching_x, system(faces - 1).s, rim_modes,
            q.rightCols(q.cols() - te), te, model.lengths[last], k);
      const Eigen::Index edges = rim_coupling->after.rows();
      s.a.block(te, te, edges, edges) += rim_coupling->after;
      system_s_last = system(faces - 1).s;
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
    if (i > 0 && model.faces[i - 1].widens && model.faces[i].widens &&
        reaches(model.faces[i - 1].basis, model.faces[i].basis)) {
      const FaceBasis& before = model.faces[i - 1].basis;
      const FaceBasis& after = model.faces[i].basis;
      // The disc's edge functions, after its TE modes, alone meet the modes past the count.
      const auto te = static_cast<Eigen::Index>(after.te_modes.size());
      const bool summed =
          i < model.reaching.size() && !model.reaching[i].empty() && k <= model.reaching[i].k_max;
      couplings[i] =
          summed ? detail::bore_coupling(model.reaching[i], system(i - 1).s, k)
                 : detail::bore_coupling(before.large_reaching, before.large_reaching_x,
                                         system(i - 1).s, after.small_reaching,
                                         after.small_reaching_q.rightCols(after.disc_size() - te),
                                         te, model.lengths[i], k);
    }
    const FaceSystem* own = model.faces[i].widens ? &system(i) : nullptr;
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
    const LoadedFace& f = solved[i];
    load = load_across(Beyond{f.reflection, f.u, f.reflection_by_source, f.u_by_source},
                       couplings[i] ? &*couplings[i] : nullptr, waves.kz[i], model.lengths[i]);
  }

  const double amplitude = std::sqrt(2.0);  // unit power
  Eigen::VectorXcd a = Eigen::VectorXcd::Zero(waves.kz[0].size());
  a[0] = amplitude;
  Eigen::VectorXcd u;  // the previous face's coefficients
  for (std::size_t i = 0; i < faces; ++i) {
    const LoadedFace& f = solved[i];
    const Eigen::VectorXcd arriving = moved_forward(a, waves.kz[i], model.lengths[i]);
    a = f.through * arriving;
    Eigen::VectorXcd own = f.u.size() > 0 ? Eigen::VectorXcd(f.u * arriving) : Eigen::VectorXcd();
    if (couplings[i]) {
      const Eigen::VectorXcd source = couplings[i]->after_from_before * u;
      a += f.through_by_source * source;
      own += f.u_by_source * source;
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
      reaching = reaching_waves(model.faces[faces - 1].basis, system_s_last, u, *rim, c,
                                model.lengths[last], k);
    }
    r.radiating = detail::rim_waves_of(*rim, c, k, r.aperture.leaving, reaching);
  } else {
    r.radiating = r.aperture;
  }
  return r;
}

}  // namespace modes
