// The horn closed by its aperture's load, fed by TE11: one pass from the aperture back to
// the feed carries the reflection matrix seen forward from each face, one pass from the
// feed forward carries the waves. Each face is solved with its load in place, from the
// mode-matching equations of step(), which takes under half the work of forming the
// face's scattering matrix and joining it by the star product.
#include <cmath>
#include <complex>
#include <optional>

#include "solvers/modes/dense.h"
#include "solvers/modes/face_junction.h"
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

// A face with its load: the reflection seen from its input side and the waves it
// passes on (b2 = through a1).
struct LoadedFace {
  Matrix reflection;
  Matrix through;
};

// R(n, m) = X(m, n) sqrt(z_small_m / z_large_n), as in step(); the square roots taken once.
struct CouplingRatio {
  Eigen::VectorXcd small_root, large_root_inverse;
  Matrix r;
};

CouplingRatio coupling_ratio(const Eigen::MatrixXd& x, const Eigen::VectorXcd& z_small,
                             const Eigen::VectorXcd& z_large) {
  CouplingRatio c{z_small.cwiseSqrt(), z_large.cwiseSqrt().cwiseInverse(), {}};
  c.r = c.large_root_inverse.asDiagonal() * x.transpose().cast<std::complex<double>>() *
        c.small_root.asDiagonal();
  return c;
}

// The larger bore's tail (Face::tail_modes), which no wave enters, seen from the smaller side:
// P = R_T^T R_T, with R_T(n, m) = X_T(m, n) sqrt(z_small_m / z_n) as R. Empty without a tail.
Matrix tail_term(const Eigen::MatrixXd& tail_x, const std::vector<Mode>& tail_modes, double k,
                 const Eigen::VectorXcd& small_root) {
  if (tail_modes.empty()) return {};
  const Eigen::VectorXcd inverse_z =
      wave_impedances(tail_modes, axial_wavenumbers(tail_modes, k), k).cwiseInverse();
  const Eigen::MatrixXcd scaled = inverse_z.asDiagonal() * tail_x.transpose();
  return small_root.asDiagonal() * detail::real_product(tail_x, scaled) * small_root.asDiagonal();
}

// A widening face, load G on the larger side (a2 = G b2), the tail's term P on the smaller. The
// step's equations
//   b2 + a2 = R (a1 + b1),  a1 - b1 = R^T (b2 - a2) + P (a1 + b1)
// give, with Q = R^T (I - G), F = (I + P)^-1 and M = I + G + R F Q:
//   b2 = 2 M^-1 R F a1,  b1 = (2 F (I - Q M^-1 R F) - I) a1.
// Q is formed through the real X, R = D_large X^T D_small with diagonal D.
LoadedFace widening(const Eigen::MatrixXd& x, const Eigen::VectorXcd& z_small,
                    const Eigen::VectorXcd& z_large, const Matrix& g, const Face& face, double k) {
  const CouplingRatio c = coupling_ratio(x, z_small, z_large);
  Matrix open = -g;  // I - G
  open.diagonal().array() += 1.0;
  const Matrix q =
      c.small_root.asDiagonal() * detail::real_product(x, c.large_root_inverse.asDiagonal() * open);
  Matrix p = tail_term(face.tail_x, face.tail_modes, k, c.small_root);
  if (p.size() == 0) p = Matrix::Zero(x.rows(), x.rows());  // no tail: P = 0
  p.diagonal().array() += 1.0;
  const detail::Lu f(p);
  const Matrix rf = f.solve(c.r.transpose()).transpose();  // R F, as I + P is symmetric
  Matrix m = g + detail::product(rf, q);
  m.diagonal().array() += 1.0;
  const Matrix w = detail::Lu(m).solve(rf);
  Matrix inner = -detail::product(q, w);
  inner.diagonal().array() += 1.0;
  LoadedFace loaded{2.0 * f.solve(inner), 2.0 * w};
  loaded.reflection.diagonal().array() -= 1.0;
  return loaded;
}

// A narrowing face, load G on the smaller side (port 2 of the reversed step), the tail's term P
// on the smaller side:
//   b_large + a_large = R (a_small + b_small),
//   a_small - b_small = R^T (b_large - a_large) + P (a_small + b_small)
// with a_small = G b_small give, with N = I - G + (R^T R + P) (I + G):
//   b_small = 2 N^-1 R^T a_large,  b_large = (2 R (I + G) N^-1 R^T - I) a_large.
LoadedFace narrowing(const Eigen::MatrixXd& x, const Eigen::VectorXcd& z_small,
                     const Eigen::VectorXcd& z_large, const Matrix& g, const Face& face, double k) {
  const CouplingRatio c = coupling_ratio(x, z_small, z_large);
  const Matrix& r = c.r;
  Matrix closing = g;  // I + G
  closing.diagonal().array() += 1.0;
  const Matrix plus = detail::product(r, closing);  // R (I + G)
  Matrix n = detail::product(r.transpose(), plus) - g;
  if (const Matrix p = tail_term(face.tail_x, face.tail_modes, k, c.small_root); p.size() != 0)
    n += detail::product(p, closing);
  n.diagonal().array() += 1.0;
  const Matrix v = detail::Lu(n).solve(r.transpose());
  LoadedFace f{2.0 * detail::product(plus, v), 2.0 * v};
  f.reflection.diagonal().array() -= 1.0;
  return f;
}

// The slot's modes (from `first` on, load G_c) closed: with a_c = G_c b_c,
//   a_c = (I - G_c S_cc)^-1 G_c S_cp a_p folded into the bore's rows and columns.
LoadedFace slot_closed(const LoadedFace& f, Eigen::Index first, const Eigen::VectorXcd& load) {
  const Eigen::Index open = first, closed = f.reflection.rows() - first;
  Matrix back = -(load.asDiagonal() * f.reflection.bottomRightCorner(closed, closed));
  back.diagonal().array() += 1.0;
  const Matrix feed =
      back.partialPivLu().solve(load.asDiagonal() * f.reflection.bottomLeftCorner(closed, open));
  return {f.reflection.topLeftCorner(open, open) +
              detail::product(f.reflection.topRightCorner(open, closed), feed),
          f.through.leftCols(open) + detail::product(f.through.rightCols(closed), feed)};
}

LoadedFace loaded_face(const Model& model, std::size_t i, double k, const detail::BoreWaves& waves,
                       const Matrix& g) {
  const Face& face = model.faces[i];
  const std::vector<Eigen::VectorXcd>& z = waves.z;
  if (!face.widens) return narrowing(face.x, z[i + 1], z[i], g, face, k);
  if (model.slot_modes[i].empty()) return widening(face.x, z[i], z[i + 1], g, face, k);
  const Eigen::VectorXcd slot_kz = axial_wavenumbers(model.slot_modes[i], k);
  Eigen::VectorXcd z_small(face.x.rows());
  z_small << z[i], wave_impedances(model.slot_modes[i], slot_kz, k);
  return slot_closed(widening(face.x, z_small, z[i + 1], g, face, k),
                     static_cast<Eigen::Index>(face.slot_first), shorted(slot_kz, face.slot_depth));
}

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
    LoadedFace f = loaded_face(model, i, k, waves, g);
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
