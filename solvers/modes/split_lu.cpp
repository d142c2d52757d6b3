// Recursive LU (Toledo's column halving) and triangular solves on split complex blocks: the work
// sits in the products of the larger blocks, each four real products.
#include "solvers/modes/split_lu.h"

#include <complex>
#include <utility>

namespace modes::detail {

namespace {

using Ref = Eigen::Ref<Eigen::MatrixXd>;
using ConstRef = Eigen::Ref<const Eigen::MatrixXd>;

// A block of a split complex matrix, writable (Ref) or not (ConstRef).
template <class R>
struct Parts {
  R re, im;
  Eigen::Index rows() const { return re.rows(); }
  Eigen::Index cols() const { return re.cols(); }
  Parts top(Eigen::Index n) { return {re.topRows(n), im.topRows(n)}; }
  Parts bottom(Eigen::Index n) { return {re.bottomRows(n), im.bottomRows(n)}; }
  Parts left(Eigen::Index n) { return {re.leftCols(n), im.leftCols(n)}; }
  Parts right(Eigen::Index n) { return {re.rightCols(n), im.rightCols(n)}; }
  Parts corner(Eigen::Index row, Eigen::Index col, Eigen::Index rows, Eigen::Index cols) {
    return {re.block(row, col, rows, cols), im.block(row, col, rows, cols)};
  }
};
using Block = Parts<Ref>;
using ConstBlock = Parts<ConstRef>;

ConstBlock read_only(Block b) { return {b.re, b.im}; }

// c -= a b: four real products, each near the speed of Eigen's real kernels.
void subtract_product(Block c, ConstBlock a, ConstBlock b) {
  c.re.noalias() -= a.re * b.re;
  c.re.noalias() += a.im * b.im;
  c.im.noalias() -= a.re * b.im;
  c.im.noalias() -= a.im * b.re;
}

void swap_rows(Block a, const std::vector<Eigen::Index>& swaps, Eigen::Index from,
               Eigen::Index to) {
  for (Eigen::Index i = from; i < to; ++i) {
    const Eigen::Index p = swaps[static_cast<std::size_t>(i)];
    if (p == i) continue;
    a.re.row(i).swap(a.re.row(p));
    a.im.row(i).swap(a.im.row(p));
  }
}

// b = l^-1 b, l unit lower triangular.
void solve_unit_lower(ConstBlock l, Block b) {
  const Eigen::Index n = l.rows();
  if (n == 1) return;
  const Eigen::Index half = n / 2;
  solve_unit_lower(l.corner(0, 0, half, half), b.top(half));
  subtract_product(b.bottom(n - half), l.corner(half, 0, n - half, half), read_only(b.top(half)));
  solve_unit_lower(l.corner(half, half, n - half, n - half), b.bottom(n - half));
}

// b = u^-1 b, u upper triangular.
void solve_upper(ConstBlock u, Block b) {
  const Eigen::Index n = u.rows();
  if (n == 1) {
    const std::complex<double> inverse = 1.0 / std::complex<double>(u.re(0, 0), u.im(0, 0));
    const Eigen::RowVectorXd re = b.re.row(0), im = b.im.row(0);
    b.re.row(0) = inverse.real() * re - inverse.imag() * im;
    b.im.row(0) = inverse.real() * im + inverse.imag() * re;
    return;
  }
  const Eigen::Index half = n / 2;
  solve_upper(u.corner(half, half, n - half, n - half), b.bottom(n - half));
  subtract_product(b.top(half), u.corner(0, half, half, n - half), read_only(b.bottom(n - half)));
  solve_upper(u.corner(0, 0, half, half), b.top(half));
}

// The column of a tall panel: its largest entry brought to the top, the rest divided by it.
void factor_column(Block a, std::vector<Eigen::Index>& swaps, Eigen::Index first) {
  Eigen::Index pivot = 0;
  (a.re.col(0).cwiseAbs2() + a.im.col(0).cwiseAbs2()).maxCoeff(&pivot);
  swaps[static_cast<std::size_t>(first)] = first + pivot;
  std::swap(a.re(0, 0), a.re(pivot, 0));
  std::swap(a.im(0, 0), a.im(pivot, 0));
  const std::complex<double> top(a.re(0, 0), a.im(0, 0));
  if (top == 0.0) return;  // singular: left as it is, as Eigen does
  const std::complex<double> inverse = 1.0 / top;
  const Eigen::Index rest = a.rows() - 1;
  const Eigen::VectorXd re = a.re.col(0).tail(rest), im = a.im.col(0).tail(rest);
  a.re.col(0).tail(rest) = inverse.real() * re - inverse.imag() * im;
  a.im.col(0).tail(rest) = inverse.real() * im + inverse.imag() * re;
}

// LU of the panel a (rows >= cols) whose top row is row `first` of the whole matrix; the swaps
// are recorded as rows of the whole matrix and applied across the panel only.
void factor(Block a, std::vector<Eigen::Index>& swaps, Eigen::Index first) {
  const Eigen::Index n = a.cols();
  if (n == 1) return factor_column(a, swaps, first);
  const Eigen::Index half = n / 2;
  factor(a.left(half), swaps, first);
  Block right = a.right(n - half);
  for (Eigen::Index i = 0; i < half; ++i) {
    const Eigen::Index p = swaps[static_cast<std::size_t>(first + i)] - first;
    if (p == i) continue;
    right.re.row(i).swap(right.re.row(p));
    right.im.row(i).swap(right.im.row(p));
  }
  solve_unit_lower(read_only(a.corner(0, 0, half, half)), right.top(half));
  const Eigen::Index below = a.rows() - half;
  subtract_product(right.bottom(below), read_only(a.corner(half, 0, below, half)),
                   read_only(right.top(half)));
  factor(right.bottom(below), swaps, first + half);
  Block left = a.corner(half, 0, below, half);
  for (Eigen::Index i = half; i < n; ++i) {
    const Eigen::Index p = swaps[static_cast<std::size_t>(first + i)] - first - half;
    if (p == i - half) continue;
    left.re.row(i - half).swap(left.re.row(p));
    left.im.row(i - half).swap(left.im.row(p));
  }
}

}  // namespace

SplitLu::SplitLu(const Eigen::MatrixXcd& a)
    : re_(a.real()), im_(a.imag()), swaps_(static_cast<std::size_t>(a.rows())) {
  if (a.rows() > 0) factor(Block{re_, im_}, swaps_, 0);
}

Eigen::MatrixXcd SplitLu::solve(const Eigen::MatrixXcd& b) const {
  Eigen::MatrixXd re = b.real(), im = b.imag();
  if (b.rows() > 0 && b.cols() > 0) {
    Block x{re, im};
    swap_rows(x, swaps_, 0, b.rows());
    ConstBlock lu{re_, im_};
    solve_unit_lower(lu, x);
    solve_upper(lu, x);
  }
  Eigen::MatrixXcd x(b.rows(), b.cols());
  x.real() = re;
  x.imag() = im;
  return x;
}

}  // namespace modes::detail
