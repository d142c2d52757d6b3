// With rho J = T(t) (a cos(phi) t^ + b sin(phi) phi^) on both sides, the phi and phi'
// integrals reduce to the ring kernel (Mautz & Harrington's order-1 terms), times pi:
//   along-along   jk T T' (r' r's Gcc + z' z's Gc) - j/k T' T's' Gc
//   along-around  -jk T T' r' Gss  - j/k T' (T'/rho') Gc
//   around-along  -jk T T' r's Gss - j/k (T/rho) T's' Gc
//   around-around jk T T' Gcc      - j/k (T/rho) (T'/rho') Gc
// (r', z' the tangent's components, T' the derivative along the curve, primes on the source).
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "common/physics/constants.h"
#include "solvers/moment_method/impedance.h"
#include "solvers/moment_method/ring_kernel.h"

namespace moment_method {

namespace {

using complex = std::complex<double>;
using physics::pi;

const Rule& outer_rule() {
  static const Rule r = gauss_rule<6>();
  return r;
}
const Rule& near_rule() {
  static const Rule r = graded(gauss_rule<8>());
  return r;
}

struct PairPoint {
  double u = 0.0, v = 0.0, w = 0.0;  // on the test and source segments, and the weight
};

// The quadrature over a pair of segments, graded towards where the kernel's log singularity
// lies: the diagonal of a segment with itself, the shared node of neighbours.
std::vector<PairPoint> pair_points(int p, int q) {
  std::vector<PairPoint> points;
  if (p == q) {
    for (std::size_t i = 0; i < outer_rule().x.size(); ++i) {
      const double u = outer_rule().x[i];
      for (std::size_t j = 0; j < near_rule().x.size(); ++j) {
        const double x = near_rule().x[j], w = outer_rule().w[i] * near_rule().w[j];
        points.push_back({u, u - u * x, w * u});
        points.push_back({u, u + (1.0 - u) * x, w * (1.0 - u)});
      }
    }
  } else if (std::abs(p - q) == 1) {
    const bool q_follows = q == p + 1;
    for (std::size_t i = 0; i < near_rule().x.size(); ++i)
      for (std::size_t j = 0; j < near_rule().x.size(); ++j) {
        const double a = near_rule().x[i], b = near_rule().x[j];
        points.push_back({q_follows ? 1.0 - a : a, q_follows ? b : 1.0 - b,
                          near_rule().w[i] * near_rule().w[j]});
      }
  } else {
    for (std::size_t i = 0; i < outer_rule().x.size(); ++i)
      for (std::size_t j = 0; j < outer_rule().x.size(); ++j)
        points.push_back(
            {outer_rule().x[i], outer_rule().x[j], outer_rule().w[i] * outer_rule().w[j]});
  }
  return points;
}

// The four 2x2 blocks of a segment pair, by the shapes (1 - u, u) of each end.
struct PairBlocks {
  std::array<std::array<complex, 2>, 2> along_along{}, along_around{}, around_along{},
      around_around{};
};

PairBlocks pair_blocks(const Segment& test, const Segment& source, int p, int q, double k) {
  PairBlocks b;
  const std::array<double, 2> slope_t = {-1.0 / test.length, 1.0 / test.length};
  const std::array<double, 2> slope_s = {-1.0 / source.length, 1.0 / source.length};
  const complex jk(0.0, k), j_over_k(0.0, 1.0 / k);
  for (const PairPoint& pt : pair_points(p, q)) {
    const CurvePoint x = test.at(pt.u), y = source.at(pt.v);
    const RingKernel g = ring_kernel(x.r, y.r, x.z - y.z, k, angle_rule_for(k * (x.r + y.r)));
    const double w = pi * pt.w * test.length * source.length;
    const std::array<double, 2> shape_t = {1.0 - pt.u, pt.u}, shape_s = {1.0 - pt.v, pt.v};
    const complex vector_tt = jk * (test.dr * source.dr * g.gcc + test.dz * source.dz * g.gc);
    for (int a = 0; a < 2; ++a)
      for (int c = 0; c < 2; ++c) {
        const double tt = shape_t[a] * shape_s[c];
        const double over_t = shape_t[a] / x.r, over_s = shape_s[c] / y.r;
        b.along_along[a][c] += w * (tt * vector_tt - j_over_k * slope_t[a] * slope_s[c] * g.gc);
        b.along_around[a][c] +=
            w * (-jk * tt * test.dr * g.gss - j_over_k * slope_t[a] * over_s * g.gc);
        b.around_along[a][c] +=
            w * (-jk * tt * source.dr * g.gss - j_over_k * over_t * slope_s[c] * g.gc);
        b.around_around[a][c] += w * (jk * tt * g.gcc - j_over_k * over_t * over_s * g.gc);
      }
  }
  return b;
}

}  // namespace

Eigen::MatrixXcd impedance_matrix(const std::vector<Segment>& body, double k) {
  const int count = static_cast<int>(body.size());
  const int nodes = count + 1, unknowns = nodes - 2;
  Eigen::MatrixXcd z = Eigen::MatrixXcd::Zero(2 * unknowns, 2 * unknowns);
  for (int p = 0; p < count; ++p)
    for (int q = 0; q < count; ++q) {
      const PairBlocks b = pair_blocks(body[p], body[q], p, q, k);
      for (int a = 0; a < 2; ++a)
        for (int c = 0; c < 2; ++c) {
          const int m = basis_index(p + a, nodes), n = basis_index(q + c, nodes);
          if (m < 0 || n < 0) continue;
          z(m, n) += b.along_along[a][c];
          z(m, unknowns + n) += b.along_around[a][c];
          z(unknowns + m, n) += b.around_along[a][c];
          z(unknowns + m, unknowns + n) += b.around_around[a][c];
        }
    }
  return z;
}

// <w, E> for w = T cos(phi) t^ / rho and T sin(phi) phi^ / rho over dS = rho dt dphi,
// the phi integral by the trapezoidal rule (exact for a field of low azimuthal order).
Eigen::VectorXcd excitation(const std::vector<Segment>& body, const IncidentField& incident) {
  constexpr int azimuths = 64;
  const int nodes = static_cast<int>(body.size()) + 1, unknowns = nodes - 2;
  Eigen::VectorXcd v = Eigen::VectorXcd::Zero(2 * unknowns);
  for (int p = 0; p < static_cast<int>(body.size()); ++p) {
    const Segment& s = body[p];
    for (std::size_t i = 0; i < outer_rule().x.size(); ++i) {
      const double u = outer_rule().x[i];
      const CurvePoint x = s.at(u);
      complex along, around;
      for (int n = 0; n < azimuths; ++n) {
        const double phi = 2.0 * pi * n / azimuths, c = std::cos(phi), sn = std::sin(phi);
        const Eigen::Vector3cd e = incident(Eigen::Vector3d(x.r * c, x.r * sn, x.z));
        along += c * (s.dr * c * e.x() + s.dr * sn * e.y() + s.dz * e.z());
        around += sn * (-sn * e.x() + c * e.y());
      }
      const double w = outer_rule().w[i] * s.length * 2.0 * pi / azimuths;
      const std::array<double, 2> shape = {1.0 - u, u};
      for (int a = 0; a < 2; ++a) {
        const int m = basis_index(p + a, nodes);
        if (m < 0) continue;
        v[m] += w * shape[a] * along;
        v[unknowns + m] += w * shape[a] * around;
      }
    }
  }
  return v;
}

const Rule& segment_rule() { return outer_rule(); }

Eigen::MatrixXcd excitation(
    const std::vector<Segment>& body, int count,
    const std::function<std::vector<Order1Field>(const Segment&, CurvePoint)>& fields,
    const std::function<const Rule&(const Segment&)>& rule) {
  const int nodes = static_cast<int>(body.size()) + 1, unknowns = nodes - 2;
  Eigen::MatrixXcd v = Eigen::MatrixXcd::Zero(2 * unknowns, count);
  for (int p = 0; p < static_cast<int>(body.size()); ++p) {
    const Segment& s = body[p];
    const Rule& r = rule(s);
    for (std::size_t i = 0; i < r.x.size(); ++i) {
      const double u = r.x[i];
      const std::vector<Order1Field> at_u = fields(s, s.at(u));
      const double w = pi * r.w[i] * s.length;
      const std::array<double, 2> shape = {1.0 - u, u};
      for (int a = 0; a < 2; ++a) {
        const int m = basis_index(p + a, nodes);
        if (m < 0) continue;
        for (int f = 0; f < count; ++f) {
          const Order1Field& e = at_u[static_cast<std::size_t>(f)];
          v(m, f) += w * shape[a] * (s.dr * e.r_cos + s.dz * e.z_cos);
          v(unknowns + m, f) += w * shape[a] * e.phi_sin;
        }
      }
    }
  }
  return v;
}

}  // namespace moment_method
