// The horn closed by its aperture's load, fed by TE11: one pass from the aperture back to
// the feed carries the reflection matrix seen forward from each face, one pass from the
// feed forward carries the waves. Each face is solved with its load in place, from the
// mode-matching equations of step(), which takes under half the work of forming the
// face's scattering matrix and joining it by the star product.
#include <cmath>
#include <complex>

#include "solvers/modes/complex_product.h"
#include "solvers/modes/face_junction.h"
#include "solvers/modes/radiation.h"
#include "solvers/modes/split_lu.h"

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

// A widening face, load G on the larger side (a2 = G b2). The step's equations
//   b2 + a2 = R (a1 + b1),  a1 - b1 = R^T (b2 - a2)
// give, with Q = R^T (I - G) and M = I + G + R Q:
//   b2 = 2 M^-1 R a1,  b1 = (I - 2 Q M^-1 R) a1.
// Q and R Q are formed through the real X, R = D_large X^T D_small with diagonal D.
LoadedFace widening(const Eigen::MatrixXd& x, const Eigen::VectorXcd& z_small,
                    const Eigen::VectorXcd& z_large, const Matrix& g) {
  const CouplingRatio c = coupling_ratio(x, z_small, z_large);
  Matrix open = -g;  // I - G
  open.diagonal().array() += 1.0;
  const Matrix q =
      c.small_root.asDiagonal() * detail::real_product(x, c.large_root_inverse.asDiagonal() * open);
  const Eigen::MatrixXd xt = x.transpose();
  Matrix m = g + c.large_root_inverse.asDiagonal() *
                     detail::real_product(xt, c.small_root.asDiagonal() * q);
  m.diagonal().array() += 1.0;
  const Matrix w = detail::SplitLu(m).solve(c.r);
  LoadedFace f{-2.0 * detail::symmetric_product(q, w), 2.0 * w};
  f.reflection.diagonal().array() += 1.0;
  return f;
}

// A narrowing face, load G on the smaller side (port 2 of the reversed step):
//   b_large + a_large = R (a_small + b_small),  a_small - b_small = R^T (b_large - a_large)
// with a_small = G b_small give, with N = I - G + R^T R (I + G):
//   b_small = 2 N^-1 R^T a_large,  b_large = (2 R (I + G) N^-1 R^T - I) a_large.
LoadedFace narrowing(const Eigen::MatrixXd& x, const Eigen::VectorXcd& z_small,
                     const Eigen::VectorXcd& z_large, const Matrix& g) {
  const Matrix r = coupling_ratio(x, z_small, z_large).r;
  const Matrix plus = r + detail::product(r, g);  // R (I + G)
  Matrix n = detail::product(r.transpose(), plus) - g;
  n.diagonal().array() += 1.0;
  const Matrix v = detail::SplitLu(n).solve(r.transpose());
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
  if (!face.widens) return narrowing(face.x, z[i + 1], z[i], g);
  if (model.slot_modes[i].empty()) return widening(face.x, z[i], z[i + 1], g);
  const Eigen::VectorXcd slot_kz = axial_wavenumbers(model.slot_modes[i], k);
  Eigen::VectorXcd z_small(face.x.rows());
  z_small << z[i], wave_impedances(model.slot_modes[i], slot_kz, k);
  return slot_closed(widening(face.x, z_small, z[i + 1], g),
                     static_cast<Eigen::Index>(face.slot_first), shorted(slot_kz, face.slot_depth));
}

}  // namespace

Response respond(const Model& model, double frequency, ApertureReflection reflection,
                 const FlangedTail* tail) {
  const double k = wavenumber(frequency);
  const detail::BoreWaves waves = detail::bore_waves(model, k);
  const std::size_t last = model.bore_modes.size() - 1;
  const Matrix load = aperture_load(model.bore_modes[last], model.radii[last], k, reflection, tail);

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
  return r;
}

}  // namespace modes
