// Bessel functions of fractional order in runs, and the Sonine integrals of the rim basis's edge
// functions. Inside the library only.
#pragma once

#include <array>

#include <Eigen/Dense>

namespace modes::detail {

// Hankel's asymptotic expansion of J_nu(y) and Y_nu(y), to rounding for the low orders where
// y >= hankel_from (the order well below y).
inline constexpr double hankel_from = 25.0;
struct BesselPair {
  double j = 0.0, y = 0.0;
};
BesselPair hankel_asymptotic(double nu, double y);
// Orders 0 and 1 at once, sharing the phase.
std::array<BesselPair, 2> hankel_orders_0_1(double y);

// J_(nu + k)(y) for k = 0 .. out.size() - 1, nu > 0, y >= 0: Miller's downward recurrence,
// scaled by Neumann's series; at large y, where every order lies below it, upward from two
// values of Hankel's asymptotic expansion.
void bessel_run(double nu, double y, Eigen::Ref<Eigen::VectorXd> out);

// I_n(y) = Int_0^1 s^2 (1 - s^2)^alpha P_n^(1,alpha)(1 - 2 s^2) J1(y s) ds for n = 0 ..
// out.size() - 1: Jacobi polynomials in 1 - 2 s^2, orthogonal under s^3 (1 - s^2)^alpha, the weight
// carrying the edge's (1 - s)^alpha. Sonine's finite integral with Bateman's extension closes it:
//   I_n(y) = Gamma(n + alpha + 1) / n! 2^alpha y^-(alpha + 1) J_(2n + alpha + 2)(y).
void sonine_integrals(double alpha, double y, Eigen::Ref<Eigen::VectorXd> out);

// The two edges' integrals at once, alpha = 2/3 into `tm` and 5/3 into `te`: their orders
// 8/3 + 2n and 11/3 + 2n lie on one run.
void edge_sonine_integrals(double y, Eigen::Ref<Eigen::VectorXd> tm,
                           Eigen::Ref<Eigen::VectorXd> te);

}  // namespace modes::detail
