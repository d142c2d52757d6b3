// The face matrices' algebra on BLAS (zgemm, dgemm, dsyrk) and LAPACK (zgetrf, zgetrs; zgesvd for
// the band's fit), each called on one thread: the sweep solves its frequencies side by side, and
// each gives the same numbers alone.
#include "solvers/modes/dense.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include <cblas.h>

extern "C" {
// LAPACK's Fortran interface (OpenBLAS carries LAPACK).
void zgetrf_(const int* m, const int* n, std::complex<double>* a, const int* lda, int* ipiv,
             int* info);
void zgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n,
             std::complex<double>* a, const int* lda, double* s, std::complex<double>* u,
             const int* ldu, std::complex<double>* vt, const int* ldvt, std::complex<double>* work,
             const int* lwork, double* rwork, int* info, std::size_t jobu_length,
             std::size_t jobvt_length);
void zgetrs_(const char* trans, const int* n, const int* nrhs, const std::complex<double>* a,
             const int* lda, const int* ipiv, std::complex<double>* b, const int* ldb, int* info,
             std::size_t trans_length);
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

void real_gemm(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b, Eigen::MatrixXd& c) {
  c.resize(a.rows(), b.cols());
  cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, size_of(a.rows()), size_of(b.cols()),
              size_of(a.cols()), 1.0, a.data(), size_of(std::max<Eigen::Index>(1, a.rows())),
              b.data(), size_of(std::max<Eigen::Index>(1, b.rows())), 0.0, c.data(),
              size_of(std::max<Eigen::Index>(1, c.rows())));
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

// Two real products on b's parts: half the work of a complex product with a zero imaginary part.
Eigen::MatrixXcd real_product(const Eigen::MatrixXd& a, const Eigen::MatrixXcd& b) {
  single_threaded();
  Eigen::MatrixXcd c(a.rows(), b.cols());
  if (c.size() == 0) return c;
  if (a.cols() == 0) return Eigen::MatrixXcd::Zero(a.rows(), b.cols());
  Eigen::MatrixXd part;
  real_gemm(a, b.real(), part);
  c.real() = part;
  real_gemm(a, b.imag(), part);
  c.imag() = part;
  return c;
}

Eigen::MatrixXd lower_gram(const Eigen::MatrixXd& a) {
  single_threaded();
  Eigen::MatrixXd c = Eigen::MatrixXd::Zero(a.rows(), a.rows());
  if (a.size() == 0) return c;
  cblas_dsyrk(CblasColMajor, CblasLower, CblasNoTrans, size_of(a.rows()), size_of(a.cols()), 1.0,
              a.data(), size_of(a.rows()), 0.0, c.data(), size_of(c.rows()));
  return c;
}

Eigen::VectorXcd least_right_singular_vector(const Eigen::MatrixXcd& a) {
  single_threaded();
  const int rows = size_of(a.rows()), columns = size_of(a.cols());
  if (columns == 0) return {};
  Eigen::MatrixXcd copy = a;  // LAPACK overwrites it
  const int lda = std::max(1, rows), one = 1;
  std::vector<double> values(static_cast<std::size_t>(std::min(rows, columns)) + 1),
      real_work(5 * static_cast<std::size_t>(std::min(rows, columns)) + 1);
  Eigen::MatrixXcd vt(columns, columns);
  std::complex<double> no_u, size;
  int lwork = -1, info = 0;
  const auto svd = [&](std::complex<double>* work) {
    zgesvd_("N", "A", &rows, &columns, copy.data(), &lda, values.data(), &no_u, &one, vt.data(),
            &columns, work, &lwork, real_work.data(), &info, 1, 1);
  };
  svd(&size);  // the workspace it asks for
  std::vector<std::complex<double>> work(static_cast<std::size_t>(size.real()));
  lwork = static_cast<int>(work.size());
  svd(work.data());
  if (info != 0) return Eigen::VectorXcd::Constant(columns, std::nan(""));
  // V's last column: the conjugate of V^H's last row.
  return vt.row(columns - 1).adjoint();
}

Lu::Lu(Eigen::MatrixXcd a) : lu_(std::move(a)), pivots_(static_cast<std::size_t>(lu_.rows())) {
  single_threaded();
  const int n = size_of(lu_.rows());
  if (n == 0) return;
  int info = 0;
  zgetrf_(&n, &n, lu_.data(), &n, pivots_.data(), &info);
  // info > 0: an exactly zero pivot; the solve then gives infinities, as any LU would.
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
