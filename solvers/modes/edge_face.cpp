#include "solvers/modes/edge_face.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <optional>
#include <utility>

#include "solvers/modes/dense.h"
#include "solvers/modes/edge_functions.h"
#include "solvers/modes/half_space.h"

namespace modes::detail {

namespace {

using complex = std::complex<double>;
using Matrix = Eigen::MatrixXcd;

// The first modes of `all` with a cutoff up to `limit`, never fewer than `least`.
Eigen::Index count_below(const std::vector<Mode>& all, double limit, Eigen::Index least) {
  Eigen::Index n = least;
  while (n < static_cast<Eigen::Index>(all.size()) &&
         all[static_cast<std::size_t>(n)].cutoff <= limit)
    ++n;
  return n;
}

// The share of its own first term below which a far mode's term in a higher moment is left out:
// (k / kc)^2p, at most (k_max / kc)^2p, is what it carries into a frequency's sum.
constexpr double moment_share_least = 1e-17;

// Adds to the moments' block from `offset` the far modes' (from `first` on) of the functions q
// (functions x modes): each family's columns scaled by the square root of its weight, their
// products q q^T by symmetric rank updates, one power of rho at a time, each on the modes (in
// rising cutoff) whose share of that power stays above moment_share_least.
void add_moments(FaceBasis& f, const std::vector<Mode>& modes, const Eigen::MatrixXd& q,
                 Eigen::Index first, Eigen::Index offset) {
  const Eigen::Index rows = q.rows();
  for (const Family family : {Family::te, Family::tm}) {
    std::vector<Eigen::Index> columns;
    for (auto m = first; m < static_cast<Eigen::Index>(modes.size()); ++m)
      if (modes[static_cast<std::size_t>(m)].family == family) columns.push_back(m);
    if (columns.empty()) continue;
    const auto n = static_cast<Eigen::Index>(columns.size());
    Eigen::MatrixXd scaled(rows, n);
    Eigen::VectorXd root_rho(n);
    for (Eigen::Index j = 0; j < n; ++j) {
      const double kc =
          modes[static_cast<std::size_t>(columns[static_cast<std::size_t>(j)])].cutoff;
      const double weight = family == Family::te ? kc / f.split : f.split / kc;
      scaled.col(j) = std::sqrt(weight) * q.col(columns[static_cast<std::size_t>(j)]);
      root_rho[j] = f.split / kc;
    }
    std::vector<Eigen::MatrixXd>& moments = family == Family::te ? f.far_te : f.far_tm;
    Eigen::Index kept = n;
    for (std::size_t p = 0; p < moments.size(); ++p) {
      if (p > 0) {
        const double highest =
            f.k_max * std::pow(moment_share_least, -0.5 / static_cast<double>(p));
        while (kept > 0 &&
               modes[static_cast<std::size_t>(columns[static_cast<std::size_t>(kept - 1)])].cutoff >
                   highest)
          --kept;
      }
      moments[p].block(offset, offset, rows, rows) +=
          lower_gram(scaled.leftCols(kept)).selfadjointView<Eigen::Lower>();
      scaled.leftCols(kept) *= root_rho.head(kept).asDiagonal();
    }
  }
}

// The moments' series sum_p c_p t^p M_p (t = (k / split)^2 up to t_max = (k_max / split)^2) as
// Chebyshev terms sum_j T_j(2 t / t_max - 1) N_j, Lanczos' economisation: the terms fall as
// (t_max / 4)^j, not t_max^p, and those past a share of 1e-12 of the first (the power series' own
// truncation, far_series_terms) drop, their sum bounding the error since |T_j| <= 1 there.
std::vector<Eigen::MatrixXd> economised(const std::vector<Eigen::MatrixXd>& moments,
                                        const std::array<double, series_terms>& c, double t_max) {
  const std::size_t terms = moments.size();
  if (moments[0].size() == 0) return moments;
  std::vector<Eigen::MatrixXd> chebyshev(
      terms, Eigen::MatrixXd::Zero(moments[0].rows(), moments[0].cols()));
  // ((s + 1) / 2)^p in Chebyshev terms, a power at a time: s T_0 = T_1,
  // s T_j = (T_j+1 + T_j-1) / 2.
  std::vector<double> power(terms + 1, 0.0), next(terms + 1);
  power[0] = 1.0;
  double scale = 1.0;  // t_max^p
  for (std::size_t p = 0; p < terms; ++p, scale *= t_max) {
    for (std::size_t j = 0; j <= p; ++j) chebyshev[j] += (c[p] * scale * power[j]) * moments[p];
    std::fill(next.begin(), next.end(), 0.0);
    next[0] = 0.5 * power[0];
    next[1] = 0.5 * power[0];
    for (std::size_t j = 1; j <= p; ++j) {
      next[j] += 0.5 * power[j];
      next[j + 1] += 0.25 * power[j];
      next[j - 1] += 0.25 * power[j];
    }
    power.swap(next);
  }
  const double first = chebyshev[0].cwiseAbs().maxCoeff();
  double dropped = 0.0;
  while (chebyshev.size() > 1) {
    dropped += chebyshev.back().cwiseAbs().maxCoeff();
    if (!(dropped <= 1e-12 * first)) break;
    chebyshev.pop_back();
  }
  return chebyshev;
}

// The slot's edge functions' projections on `modes`: the rows `kept` holds for the modes that
// begin the list, on the same slot, the rest computed and kept with them.
Eigen::MatrixXd projections_on(const std::vector<Mode>& modes, const Guide& annulus,
                               ModelCache::Projections* kept) {
  if (kept == nullptr) return annulus_edge_projections(modes, annulus);
  const auto same = [](const Mode& a, const Mode& b) {
    return a.family == b.family && a.index == b.index && a.cutoff == b.cutoff &&
           a.j_coef == b.j_coef && a.y_coef == b.y_coef;
  };
  std::size_t shared = 0;
  const bool same_slot =
      kept->annulus.inner == annulus.inner && kept->annulus.outer == annulus.outer;
  while (same_slot && shared < std::min(modes.size(), kept->modes.size()) &&
         same(modes[shared], kept->modes[shared]))
    ++shared;
  const auto rows = static_cast<Eigen::Index>(shared);
  Eigen::MatrixXd p(static_cast<Eigen::Index>(modes.size()), slot_edge_functions);
  p.topRows(rows) = kept->rows.topRows(rows);
  p.bottomRows(p.rows() - rows) = annulus_edge_projections(
      std::vector<Mode>(modes.begin() + static_cast<std::ptrdiff_t>(shared), modes.end()), annulus);
  *kept = {annulus, modes, p};
  return p;
}

// The slot's rows of x (functions x the larger bore's modes `large_all`, the slot's from `first`):
// its modes', then its edge functions' less their parts on its modes, which the slot's modes
// carry, so that what is left meets only the slot's modes beyond its count (f.slot_far).
void add_slot(FaceBasis& f, const Slot& slot, const std::vector<Mode>& slot_modes,
              const std::vector<Mode>& large_all, double reach, Eigen::Index first,
              Eigen::MatrixXd& x, ModelCache::SlotProjections* kept) {
  const Guide guide{slot.inner, slot.outer};
  const auto slots = static_cast<Eigen::Index>(slot_modes.size());
  x.middleRows(first, slots) = coupling(guide, slot_modes, large_all);
  if (f.slot_edges == 0) return;
  // A narrow slot's floor of modes may lie past the reach: its own modes then reach on.
  const std::vector<Mode> slot_all =
      guide_modes(guide, std::max(reach, tail_factor * slot_modes.back().cutoff));
  const Eigen::MatrixXd on_slot = projections_on(slot_all, guide, kept ? &kept->own : nullptr);
  Eigen::MatrixXd on_large =
      projections_on(large_all, guide, kept ? &kept->larger : nullptr).transpose();
  on_large -= on_slot.topRows(slots).transpose() * x.middleRows(first, slots);
  f.slot_far.assign(slot_all.begin() + slots, slot_all.end());
  f.slot_q = on_slot.bottomRows(on_slot.rows() - slots);
  const Eigen::VectorXd unit = f.slot_q.colwise().norm().cwiseInverse().transpose();
  f.slot_q *= unit.asDiagonal();
  x.bottomRows(f.slot_edges) = unit.asDiagonal() * on_large;
}

FaceBasis build(double a, const std::vector<Mode>& small, double b, const std::vector<Mode>& large,
                const std::optional<Slot>& slot, const std::vector<Mode>& slot_modes,
                double model_cutoff, double k_max, double split, Reaching reaching,
                ModelCache::SlotProjections* kept) {
  FaceBasis f;
  f.model_cutoff = model_cutoff;
  f.k_max = k_max;
  f.split = split;
  const double reach =
      std::max({split, reach_factor * model_cutoff, reaching.small, reaching.large});
  const auto terms = static_cast<std::size_t>(far_series_terms(k_max, split));
  std::vector<Mode> te_list;
  int tm_in_bore = 0;
  for (std::size_t i = 0; i < small.size(); ++i) {
    if (small[i].family == Family::te) {
      f.te_modes.push_back(static_cast<Eigen::Index>(i));
      te_list.push_back(small[i]);
    } else {
      ++tm_in_bore;
    }
  }
  f.te_edge = te_edge_functions;
  f.tm_edge = tm_in_bore + tm_edge_extra;
  const auto te = static_cast<Eigen::Index>(te_list.size());
  const Eigen::Index disc = f.disc_size(), edges = f.te_edge + f.tm_edge;
  const auto slots = static_cast<Eigen::Index>(slot_modes.size());
  // A slot of no depth is metal across its mouth: its modes' fields vanish there, and edge
  // functions would meet an endless admittance.
  f.slot_edges = slot && slot->depth > 0.0 ? slot_edge_functions : 0;
  const Eigen::Index size = disc + slots + f.slot_edges;

  // The smaller side: unit columns for the TE modes, the edge functions scaled to unit norm.
  const std::vector<Mode> small_all = guide_modes(Guide{0.0, a}, reach);
  for (const Mode& m : small) f.bore_rows.push_back(place_of(small_all, m));
  Eigen::Index small_near = count_below(small_all, split, 0);
  for (const Eigen::Index r : f.bore_rows) small_near = std::max(small_near, r + 1);
  Eigen::MatrixXd small_q =
      Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(small_all.size()), disc);
  for (Eigen::Index j = 0; j < te; ++j)
    small_q(f.bore_rows[static_cast<std::size_t>(f.te_modes[static_cast<std::size_t>(j)])], j) =
        1.0;
  Eigen::MatrixXd edge = edge_projections(small_all, a, f.te_edge, f.tm_edge);
  const Eigen::VectorXd scale = edge.colwise().norm().cwiseInverse().transpose();
  small_q.rightCols(edges) = edge * scale.asDiagonal();

  // The larger side: every function's projections on its modes.
  const std::vector<Mode> large_all = guide_modes(Guide{0.0, b}, reach);
  const auto large_count = static_cast<Eigen::Index>(large.size());
  const Eigen::Index large_near = count_below(large_all, split, large_count);
  Eigen::MatrixXd x(size, static_cast<Eigen::Index>(large_all.size()));
  x.topRows(te) = coupling(Guide{0.0, a}, te_list, large_all);
  x.middleRows(te, edges) =
      scale.asDiagonal() * edge_projections(large_all, a, f.te_edge, f.tm_edge).transpose();
  if (slot) add_slot(f, *slot, slot_modes, large_all, reach, disc, x, kept);

  f.far_te.assign(terms, Eigen::MatrixXd::Zero(size, size));
  f.far_tm.assign(terms, Eigen::MatrixXd::Zero(size, size));
  // Past the split, on the smaller side, only the edge functions have projections.
  add_moments(f, small_all, small_q.rightCols(edges).transpose(), small_near, te);
  add_moments(f, large_all, x, large_near, 0);
  const BinomialSeries& series = binomial_series();
  const double t_max = std::pow(k_max / split, 2);
  f.far_te = economised(f.far_te, series.root, t_max);
  f.far_tm = economised(f.far_tm, series.inverse_root, t_max);

  // The modes past each count that reach the next face: those bores' modes' own order puts the
  // count first.
  const auto small_count = static_cast<Eigen::Index>(small.size());
  const Eigen::Index small_reaching = count_below(small_all, reaching.small, small_count);
  f.small_reaching.assign(small_all.begin() + small_count, small_all.begin() + small_reaching);
  f.small_reaching_q = small_q.block(small_count, te, small_reaching - small_count, edges);
  const Eigen::Index large_reaching = count_below(large_all, reaching.large, large_count);
  f.large_reaching.assign(large_all.begin() + large_count, large_all.begin() + large_reaching);
  f.large_reaching_x = x.middleCols(large_count, large_reaching - large_count);

  f.small_near.assign(small_all.begin(), small_all.begin() + small_near);
  f.small_q = small_q.topRows(small_near);
  f.large_x = x.leftCols(large_count);
  f.tail_near.assign(large_all.begin() + large_count, large_all.begin() + large_near);
  f.tail_x = x.middleCols(large_count, large_near - large_count);
  return f;
}

// The far modes' share of the face's symmetric sum at k <= k_max from their moments' Chebyshev
// terms: -(split / k) sum_j T_j(s) N_te,j + (k / split) sum_j T_j(s) N_tm,j,
// s = 2 (k / k_max)^2 - 1; both families' terms in one pass while both last.
Eigen::MatrixXd far_sum(const FaceBasis& f, double k) {
  const std::size_t te = f.far_te.size(), tm = f.far_tm.size(), both = std::min(te, tm);
  const double s = 2.0 * std::pow(k / f.k_max, 2) - 1.0;
  std::vector<double> t(std::max(te, tm), 1.0);
  if (t.size() > 1) t[1] = s;
  for (std::size_t j = 2; j < t.size(); ++j) t[j] = 2.0 * s * t[j - 1] - t[j - 2];
  const double te_weight = -f.split / k, tm_weight = k / f.split;
  Eigen::MatrixXd far = Eigen::MatrixXd::Zero(f.far_te[0].rows(), f.far_te[0].cols());
  for (std::size_t j = 0; j < both; ++j)
    far.noalias() += (te_weight * t[j]) * f.far_te[j] + (tm_weight * t[j]) * f.far_tm[j];
  for (std::size_t j = both; j < te; ++j) far.noalias() += (te_weight * t[j]) * f.far_te[j];
  for (std::size_t j = both; j < tm; ++j) far.noalias() += (tm_weight * t[j]) * f.far_tm[j];
  return far;
}

FaceSystem face_system(const FaceBasis& f, const std::vector<Mode>& large,
                       const std::vector<Mode>& slot_modes, double slot_depth, double k) {
  const Eigen::Index disc = f.disc_size();
  const auto slots = static_cast<Eigen::Index>(slot_modes.size());
  const Eigen::Index size = disc + slots + f.slot_edges;
  const auto small_count = static_cast<Eigen::Index>(f.bore_rows.size());

  // S: sqrt z_s (1 + G_s) on the slot's modes, 1 on the other functions.
  Eigen::VectorXcd s = Eigen::VectorXcd::Ones(size), slot_open(slots);
  if (slots > 0) {
    const Eigen::VectorXcd kz = axial_wavenumbers(slot_modes, k);
    const Eigen::VectorXcd z = wave_impedances(slot_modes, kz, k);
    const Eigen::VectorXcd g = shorted(kz, slot_depth);
    for (Eigen::Index i = 0; i < slots; ++i) {
      s[disc + i] = std::sqrt(z[i]) * (1.0 + g[i]);
      slot_open[i] = (1.0 - g[i]) / std::sqrt(z[i]);
    }
  }

  // The symmetric sum X_T Y_T X_T^T (with the moments) and the smaller side's Q^T Y Q.
  const Eigen::VectorXcd tail_y =
      wave_impedances(f.tail_near, axial_wavenumbers(f.tail_near, k), k).cwiseInverse();
  Matrix sum = product_real_transposed(f.tail_x * tail_y.asDiagonal(), f.tail_x);
  sum.imag() += far_sum(f, k);
  const Eigen::VectorXcd small_z =
      wave_impedances(f.small_near, axial_wavenumbers(f.small_near, k), k);
  const Eigen::VectorXcd small_y = small_z.cwiseInverse();
  sum.topLeftCorner(disc, disc) +=
      product_real(f.small_q.transpose() * small_y.asDiagonal(), f.small_q);

  FaceSystem system;
  sum *= s.asDiagonal();
  system.k = std::move(sum);
  system.k.diagonal().segment(disc, slots) += slot_open;
  if (f.slot_edges > 0) {
    // The slot's edge functions meet its modes beyond its count, each closed by its short.
    const Eigen::VectorXcd kz = axial_wavenumbers(f.slot_far, k);
    const Eigen::VectorXcd g = shorted(kz, slot_depth);
    const Eigen::VectorXcd y = (wave_impedances(f.slot_far, kz, k).cwiseInverse().array() *
                                (1.0 - g.array()) / (1.0 + g.array()))
                                   .matrix();
    system.k.bottomRightCorner(f.slot_edges, f.slot_edges) +=
        product_real(f.slot_q.transpose() * y.asDiagonal(), f.slot_q);
  }

  system.small_q.resize(small_count, disc);
  system.small_root_y.resize(small_count);
  for (Eigen::Index m = 0; m < small_count; ++m) {
    const Eigen::Index row = f.bore_rows[static_cast<std::size_t>(m)];
    system.small_q.row(m) = f.small_q.row(row);
    system.small_root_y[m] = 1.0 / std::sqrt(small_z[row]);
  }
  system.drive = Matrix::Zero(size, small_count);
  system.drive.topRows(disc) = 2.0 * system.small_q.transpose() * system.small_root_y.asDiagonal();

  system.large_x = f.large_x;
  system.large_root_y =
      wave_impedances(large, axial_wavenumbers(large, k), k).cwiseSqrt().cwiseInverse();
  system.s = s;
  return system;
}

// The face's two sides in the model: the smaller bore's and the larger's.
struct Sides {
  std::size_t small, large;
};

Sides sides(const Model& model, std::size_t i) {
  return model.faces[i].widens ? Sides{i, i + 1} : Sides{i + 1, i};
}

// The modes of the slot a face opens towards its larger side; a narrowing face opens none.
const std::vector<Mode>& slot_modes(const Model& model, std::size_t i) {
  static const std::vector<Mode> none;
  return model.faces[i].slot ? model.slot_modes[i] : none;
}

// The face's basis for k: its own up to its k_max, past which the moments' series would not hold
// and every mode up to the reach enters one by one.
const FaceBasis& basis_for(const Model& model, std::size_t i, double k,
                           std::optional<FaceBasis>& own) {
  const Face& face = model.faces[i];
  if (k <= face.basis.k_max) return face.basis;
  const Sides at = sides(model, i);
  return own.emplace(build(model.radii[at.small], model.bore_modes[at.small], model.radii[at.large],
                           model.bore_modes[at.large], face.slot, slot_modes(model, i),
                           face.basis.model_cutoff, k, reach_factor * face.basis.model_cutoff,
                           Reaching{}, nullptr));
}

}  // namespace

Eigen::MatrixXcd FaceSystem::v() const {
  return large_x.cast<complex>() * large_root_y.asDiagonal();
}

Eigen::MatrixXcd FaceSystem::r() const { return v().transpose() * s.asDiagonal(); }

FaceSystem system_at(const Model& model, std::size_t i, double k) {
  std::optional<FaceBasis> own;
  const std::optional<Slot>& slot = model.faces[i].slot;
  return face_system(basis_for(model, i, k, own), model.bore_modes[sides(model, i).large],
                     slot_modes(model, i), slot ? slot->depth : 0.0, k);
}

namespace {

// The smaller bore's field diag(sqrt y_A) Q_A u of the face's coefficients u.
Matrix on_smaller_bore(const FaceSystem& s, const Eigen::Ref<const Matrix>& u) {
  return s.small_root_y.asDiagonal() * real_product(s.small_q, u.topRows(s.small_q.cols()));
}

// Port 1 the smaller bore's modes. With L = (K + V R)^-1: u = L (D a1 + 2 V a2),
// b1 = diag(sqrt y_A) Q_A u - a1, b2 = R u - a2.
Gsm from_smaller_side(const FaceSystem& s) {
  const Matrix v = s.v(), r = s.r();
  const Lu lu(s.k + product(v, r));
  const Matrix ld = lu.solve(s.drive), lv = lu.solve(2.0 * v);
  Gsm junction{on_smaller_bore(s, ld), on_smaller_bore(s, lv), product(r, ld), product(r, lv)};
  junction.s11.diagonal().array() -= 1.0;
  junction.s22.diagonal().array() -= 1.0;
  return junction;
}

// The face's equations with what lies past its larger side, as loaded_from_smaller_side takes
// them: K' = K + K_own + (K_w - V H_w) H_u and R' = R - H_w H_u.
struct Loaded {
  Matrix k, r;
};

Loaded with_coupling(FaceSystem& s, const FaceLoad& load) {
  Loaded l{std::move(s.k), s.r()};
  if (load.h_waves.size() > 0) {
    // V H_w
    const Matrix v_h = real_product(s.large_x, s.large_root_y.asDiagonal() * load.h_waves);
    l.k += load.k_own + product(load.k_waves - v_h, load.h_coefficients);
    l.r -= product(load.h_waves, load.h_coefficients);
  }
  return l;
}

// The drive's columns, then a unit source on each of the `sourced` functions from `offset` on.
Matrix drive_and_sources(const FaceSystem& s, Eigen::Index offset, Eigen::Index sourced) {
  Matrix rhs = Matrix::Zero(s.drive.rows(), s.drive.cols() + sourced);
  rhs.leftCols(s.drive.cols()) = s.drive;
  if (sourced > 0) rhs.block(offset, s.drive.cols(), sourced, sourced).setIdentity();
  return rhs;
}

// The face's coefficients u for the drive's columns and the sources', and the reflection they
// send back into the smaller bore, split into the two.
void set_coefficients(LoadedFace& face, const FaceSystem& s, Matrix u, Eigen::Index sourced) {
  Matrix reflection = on_smaller_bore(s, u);
  reflection.diagonal().array() -= 1.0;  // the drives' columns come first
  if (sourced == 0) {
    face.u = std::move(u);
    face.reflection = std::move(reflection);
    return;
  }
  const Eigen::Index drives = s.drive.cols();
  face.u = u.leftCols(drives);
  face.u_by_source = u.rightCols(sourced);
  face.reflection = reflection.leftCols(drives);
  face.reflection_by_source = reflection.rightCols(sourced);
}

// The reciprocal condition of I + G below which the load is not folded into the face.
constexpr double folded_condition_least = 1e-6;

// The load folded into the face's equations: (I + G) b2 = R' u gives b2 = Z u with
// Z = W R', W = (I + G)^-1, and K' u + (V (I - G) + E) b2 = s becomes
// (K' + V (2 Z - R') + E Z) u = s, one solve for the drives and the sources alone in place of one
// for every wave of the larger bore as well. W is formed (a product with it costs less than a
// solve), and its norm gives I + G's condition exactly. Where nothing reaches across,
// R' = R = diag(sqrt y) X^T S and V (2 Z - R) = X diag(sqrt y) (2 W - I) diag(sqrt y) X^T S, real
// products about a complex one, and the waves passed on stay in factors. None where I + G is near
// singular (a wave the load shorts at the face, which an evanescent one can meet at a frequency);
// `s` is then untouched.
std::optional<LoadedFace> folded(FaceSystem& s, const FaceLoad& load, Eigen::Index offset,
                                 Eigen::Index sourced) {
  Matrix shorted = load.g;
  shorted.diagonal().array() += 1.0;
  const Lu across(std::move(shorted), true);
  Matrix w = across.inverse();
  if (!(across.reciprocal_condition(w) >= folded_condition_least)) return std::nullopt;
  LoadedFace face;
  Matrix k;
  if (load.h_waves.size() == 0 && load.e.size() == 0) {
    Matrix m = 2.0 * w;
    m.diagonal().array() -= 1.0;
    m = s.large_root_y.asDiagonal() * m * s.large_root_y.asDiagonal();
    k = std::move(s.k);
    k += product_real_transposed(real_product(s.large_x, m), s.large_x) * s.s.asDiagonal();
    face.factors_of_u =
        WavesOfCoefficients{std::move(w), std::move(s.large_x), s.large_root_y, s.s};
  } else {
    Loaded l = with_coupling(s, load);
    face.through_of_u = product(w, l.r);
    l.k += real_product(s.large_x, s.large_root_y.asDiagonal() * (2.0 * face.through_of_u - l.r));
    if (load.e.size() > 0) l.k += product(load.e, face.through_of_u);
    k = std::move(l.k);
  }
  set_coefficients(face, s, Lu(std::move(k)).solve(drive_and_sources(s, offset, sourced)), sourced);
  return face;
}

// A widening face with its load (edge_face.h), folded where it can be; else with
// K' = K + K_own + (K_w - V H_w) H_u,
// W = V (I - G) + E, H = H_w H_u and M = I + G + (R - H) K'^-1 W, the waves
// b2 = M^-1 (R - H) K'^-1 s and u = K'^-1 (s - W b2) for the source s = D a1, and for a unit
// source on each of the functions `offset` on.
LoadedFace loaded_from_smaller_side(FaceSystem s, const FaceLoad& load, Eigen::Index offset,
                                    Eigen::Index sourced) {
  if (std::optional<LoadedFace> face = folded(s, load, offset, sourced)) return std::move(*face);
  Loaded l = with_coupling(s, load);
  Matrix open = -load.g;  // I - G
  open.diagonal().array() += 1.0;
  Matrix w = product(s.v(), open);
  if (load.e.size() > 0) w += load.e;
  // One solve for the drive, the unit sources and W side by side, then one for the waves the
  // first two send on.
  const Eigen::Index columns = s.drive.cols() + sourced, waves_out = w.cols();
  Matrix rhs(l.k.rows(), columns + waves_out);
  rhs << drive_and_sources(s, offset, sourced), w;
  const Matrix solved = Lu(std::move(l.k)).solve(std::move(rhs));
  const auto sources = solved.leftCols(columns);
  const auto kw = solved.rightCols(waves_out);
  Matrix m = load.g + product(l.r, kw);
  m.diagonal().array() += 1.0;
  Matrix through = Lu(std::move(m)).solve(product(l.r, sources));
  LoadedFace face;
  set_coefficients(face, s, sources - product(kw, through), sourced);
  if (sourced == 0) {
    face.through = std::move(through);
    return face;
  }
  face.through = through.leftCols(s.drive.cols());
  face.through_by_source = through.rightCols(sourced);
  return face;
}

}  // namespace

Eigen::MatrixXcd LoadedFace::waves_of(const Eigen::Ref<const Eigen::MatrixXcd>& u) const {
  if (!factors_of_u) return through_of_u * u;
  const WavesOfCoefficients& f = *factors_of_u;
  const Matrix su = f.s.asDiagonal() * u;
  Matrix on_bore(f.x.cols(), u.cols());
  on_bore.real() = f.x.transpose() * su.real();
  on_bore.imag() = f.x.transpose() * su.imag();
  return f.w * (f.root_y.asDiagonal() * on_bore);
}

double face_split(double model_cutoff, double k_max) { return std::max(model_cutoff, 3.0 * k_max); }

// Terms of the moments' series in t = (k / kc)^2 <= (k_max / split)^2 <= 1/9 until it falls
// below 1e-12.
int far_series_terms(double k_max, double split) {
  return static_cast<int>(std::clamp(std::ceil(std::log(1e-12) / (2.0 * std::log(k_max / split))),
                                     1.0, static_cast<double>(series_terms)));
}

FaceBasis face_basis(double small_radius, const std::vector<Mode>& small, double large_radius,
                     const std::vector<Mode>& large, const std::optional<Slot>& slot,
                     const std::vector<Mode>& slot_modes, double model_cutoff, double k_max,
                     Reaching reaching, ModelCache::SlotProjections* kept) {
  if (!(k_max > 0.0)) k_max = model_cutoff;
  return build(small_radius, small, large_radius, large, slot, slot_modes, model_cutoff, k_max,
               face_split(model_cutoff, k_max), reaching, kept);
}

Gsm face_scattering(const Model& model, std::size_t i, double k) {
  const Gsm s = from_smaller_side(system_at(model, i, k));
  return model.faces[i].widens ? s : reversed(s);
}

// A narrowing face closed from its scattering matrix J: b2 = (I - J22 G)^-1 J21 a1,
// b1 = (J11 + J12 G (I - J22 G)^-1 J21) a1. No horn the tool designs narrows.
LoadedFace loaded_face(const Model& model, std::size_t i, double k, const FaceLoad& load,
                       FaceSystem* system, Eigen::Index offset, Eigen::Index sourced) {
  if (model.faces[i].widens)
    return loaded_from_smaller_side(system ? std::move(*system) : system_at(model, i, k), load,
                                    offset, sourced);
  const Matrix& g = load.g;
  const Gsm j = face_scattering(model, i, k);
  Matrix back = -product(j.s22, g);
  back.diagonal().array() += 1.0;
  LoadedFace face;
  face.through = Lu(back).solve(j.s21);
  face.reflection = j.s11 + product(j.s12, product(g, face.through));
  return face;
}

}  // namespace modes::detail
