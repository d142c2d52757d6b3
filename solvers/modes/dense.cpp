// The face matrices' algebra on BLAS (zgemm, dgemm, dsyrk) and LAPACK (zgetrf, zgetrs, zgetri),
// each called on one thread: the sweep solves its frequencies side by side, and each gives the same
// numbers alone.
#include "solvers/modes/dense.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <cblas.h>

extern "C" {
// LAPACK's Fortran interface (OpenBLAS carries LAPACK).
void zgetrf_(const int* m, const int* n, std::complex<double>* a, const int* lda, int* ipiv,
             int* info);
void zgetrs_(const char* trans, const int* n, const int* nrhs, const std::complex<double>* a,
             const int* lda, const int* ipiv, std::complex<double>* b, const int* ldb, int* info,
             std::size_t trans_length);
void zgetri_(const int* n, std::complex<double>* a, const int* lda, const int* ipiv,
             std::complex<double>* work, const int* lwork, int* info);
}

namespace modes::detail {

namespace {

// OpenBLAS would otherwise start a thread per core inside every call, on top of the sweep's own.
void single_threaded() {
  static std::once_flag once;
  std::call_once(once, [] { openblas_set_num_threads(1); });
}

int size_of(Eigen::Index n) {
  if (n > std::numeric_limits<int>::max()) throw std::length_error("matrix too large for BLAS");
  return static_cast<int>(n);
}

// The largest column sum of the entries' magnitudes.
double one_norm(const Eigen::MatrixXcd& a) {
  return a.cwiseAbs2().cwiseSqrt().colwise().sum().maxCoeff();
}

// a b, or a b^T, for a complex a and a real b: a read as a real matrix of twice its rows.
Eigen::MatrixXcd interleaved_product(const Eigen::Ref<const Eigen::MatrixXcd>& a,
                                     const Eigen::MatrixXd& b, bool transposed) {
  single_threaded();
  const Eigen::Index inner = a.cols(), cols = transposed ? b.rows() : b.cols();
  if ((transposed ? b.cols() : b.rows()) != inner)
    throw std::invalid_argument("product of mismatched sizes");
  Eigen::MatrixXcd c(a.rows(), cols);
  if (c.size() == 0) return c;
  if (inner == 0) return Eigen::MatrixXcd::Zero(a.rows(), cols);
  cblas_dgemm(CblasColMajor, CblasNoTrans, transposed ? CblasTrans : CblasNoTrans,
              size_of(2 * a.rows()), size_of(cols), size_of(inner), 1.0,
              reinterpret_cast<const double*>(a.data()), size_of(2 * a.outerStride()), b.data(),
              size_of(std::max<Eigen::Index>(1, b.rows())), 0.0,
              reinterpret_cast<double*>(c.data()), size_of(2 * c.rows()));
  return c;
}

}  // namespace

Eigen::MatrixXcd product(const Eigen::Ref<const Eigen::MatrixXcd>& a,
                         const Eigen::Ref<const Eigen::MatrixXcd>& b) {
  single_threaded();
  Eigen::MatrixXcd c(a.rows(), b.cols());
  if (c.size() == 0) return c;
  if (a.cols() == 0) return Eigen::MatrixXcd::Zero(a.rows(), b.cols());
  const std::complex<double> one = 1.0, zero = 0.0;
  cblas_zgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, size_of(a.rows()), size_of(b.cols()),
              size_of(a.cols()), &one, a.data(), size_of(a.outerStride()), b.data(),
              size_of(b.outerStride()), &zero, c.data(), size_of(c.rows()));
  return c;
}

Eigen::MatrixXcd product_real(const Eigen::Ref<const Eigen::MatrixXcd>& a,
                              const Eigen::MatrixXd& b) {
  return interleaved_product(a, b, false);
}

Eigen::MatrixXcd product_real_transposed(const Eigen::Ref<const Eigen::MatrixXcd>& a,
                                         const Eigen::MatrixXd& b) {
  return interleaved_product(a, b, true);
}

// The transposes cost a copy of each side, a small part of the product's work.
Eigen::MatrixXcd real_product(const Eigen::MatrixXd& a,
                              const Eigen::Ref<const Eigen::MatrixXcd>& b) {
  const Eigen::MatrixXcd b_transposed = b.transpose();
  return interleaved_product(b_transposed, a, true).transpose();
}

Eigen::MatrixXd product_of_reals(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b) {
  single_threaded();
  if (a.cols() != b.rows()) throw std::invalid_argument("product of mismatched sizes");
  Eigen::MatrixXd c = Eigen::MatrixXd::Zero(a.rows(), b.cols());
  if (c.size() == 0 || a.cols() == 0) return c;
  cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, size_of(a.rows()), size_of(b.cols()),
              size_of(a.cols()), 1.0, a.data(), size_of(a.rows()), b.data(), size_of(b.rows()), 0.0,
              c.data(), size_of(c.rows()));
  return c;
}

Eigen::MatrixXd lower_gram(const Eigen::Ref<const Eigen::MatrixXd>& a) {
  single_threaded();
  Eigen::MatrixXd c = Eigen::MatrixXd::Zero(a.rows(), a.rows());
  if (a.size() == 0) return c;
  cblas_dsyrk(CblasColMajor, CblasLower, CblasNoTrans, size_of(a.rows()), size_of(a.cols()), 1.0,
              a.data(), size_of(a.outerStride()), 0.0, c.data(), size_of(c.rows()));
  return c;
}

Lu::Lu(Eigen::MatrixXcd a, bool conditioned)
    : lu_(std::move(a)), pivots_(static_cast<std::size_t>(lu_.rows())) {
  single_threaded();
  const int n = size_of(lu_.rows());
  if (n == 0) return;
  if (conditioned) norm_ = one_norm(lu_);
  int info = 0;
  zgetrf_(&n, &n, lu_.data(), &n, pivots_.data(), &info);
  // info > 0: an exactly zero pivot; the solve then gives infinities, as any LU would.
  singular_ = info > 0;
}

Eigen::MatrixXcd Lu::inverse() const {
  Eigen::MatrixXcd inverse = lu_;
  const int n = size_of(lu_.rows());
  if (n == 0) return inverse;
  if (singular_) return Eigen::MatrixXcd::Constant(n, n, std::numeric_limits<double>::infinity());
  int info = 0, query = -1;
  std::complex<double> best;
  zgetri_(&n, inverse.data(), &n, pivots_.data(), &best, &query, &info);
  const int length = std::max(n, static_cast<int>(best.real()));
  std::vector<std::complex<double>> work(static_cast<std::size_t>(length));
  zgetri_(&n, inverse.data(), &n, pivots_.data(), work.data(), &length, &info);
  return inverse;
}

double Lu::reciprocal_condition(const Eigen::MatrixXcd& inverse) const {
  if (lu_.rows() == 0) return 1.0;
  const double rcond = 1.0 / (norm_ * one_norm(inverse));
  return singular_ || !std::isfinite(rcond) ? 0.0 : rcond;
}

Eigen::MatrixXcd Lu::solve(Eigen::MatrixXcd b) const {
  Eigen::MatrixXcd x = std::move(b);
  const int n = size_of(lu_.rows()), columns = size_of(x.cols());
  if (n == 0 || columns == 0) return x;
  int info = 0;
  const char trans = 'N';
  zgetrs_(&trans, &n, &columns, lu_.data(), &n, pivots_.data(), x.data(), &n, &info, 1);
  return x;
}

}  // namespace modes::detail
