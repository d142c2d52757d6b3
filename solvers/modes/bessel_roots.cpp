// Zeros of J1, J1' and of the order-1 cross products of the coaxial guide.
#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <numbers>
#include <utility>

#include <boost/math/special_functions/bessel.hpp>

#include "solvers/modes/cylinder.h"
#include "solvers/modes/modes.h"

namespace modes {

namespace {

// Value and slope of a function whose root is sought.
using Sample = std::pair<double, double>;

// Safeguarded Newton: a Newton step when it stays inside the bracket and halves it at
// least as fast as bisection would, a bisection otherwise. f(neg) < 0 < f(pos).
template <class F>
double refine_root(const F& f, double neg, double pos) {
  if (f(neg).first > 0.0) std::swap(neg, pos);
  double x = 0.5 * (neg + pos);
  double step_before = std::abs(pos - neg);
  double step = step_before;
  for (int iteration = 0; iteration < 200; ++iteration) {
    const auto [value, slope] = f(x);
    if (value == 0.0) return x;
    (value < 0.0 ? neg : pos) = x;
    const double newton = x - value / slope;
    const bool inside = (newton - neg) * (newton - pos) < 0.0;
    const bool fast = std::abs(2.0 * value) < std::abs(step_before * slope);
    step_before = step;
    if (inside && fast) {
      step = std::abs(newton - x);
      x = newton;
    } else {
      step = 0.5 * std::abs(pos - neg);
      x = 0.5 * (neg + pos);
    }
    if (step <= 4.0 * std::numeric_limits<double>::epsilon() * std::abs(x)) break;
  }
  return x;
}

// Every sign change of f on (0, x_max], bracketed on a grid of `step` and refined.
template <class F>
std::vector<double> scan_roots(const F& f, double step, double x_max) {
  std::vector<double> roots;
  double left = 1e-6 * step;
  double f_left = f(left).first;
  while (left < x_max) {
    const double right = left + step;
    const double f_right = f(right).first;
    if (f_right == 0.0) {
      roots.push_back(right);
    } else if ((f_left < 0.0) != (f_right < 0.0) && f_left != 0.0) {
      roots.push_back(refine_root(f, left, right));
    }
    left = right;
    f_left = f_right;
  }
  std::erase_if(roots, [x_max](double x) { return x > x_max; });
  return roots;
}

// Grid step for the cross products: the zeros tend to a spacing pi / (ratio - 1) in
// x and are never much closer, so sixteen points per spacing see each one alone.
double cross_product_step(double ratio) { return std::numbers::pi / (ratio - 1.0) / 16.0; }

}  // namespace

namespace {

// A circular guide's roots do not depend on its radius: each family's are found once, kept, and
// extended when a larger count is asked for (the rim basis asks for thousands, many times).
template <class Root>
std::vector<double> kept_roots(std::vector<double>& kept, std::mutex& guard, int count, Root root) {
  const std::lock_guard<std::mutex> lock(guard);
  for (auto s = static_cast<int>(kept.size()) + 1; s <= count; ++s) kept.push_back(root(s));
  return {kept.begin(), kept.begin() + std::max(0, count)};
}

double j1_zero(int s) { return boost::math::cyl_bessel_j_zero(1.0, s); }

}  // namespace

std::vector<double> circular_tm_roots(int count) {
  static std::vector<double> kept;
  static std::mutex guard;
  return kept_roots(kept, guard, count, j1_zero);
}

// The zeros of J1' interlace with those of J1: j1,(s-1) < j'1,s < j1,s.
std::vector<double> circular_te_roots(int count) {
  static std::vector<double> kept;
  static std::mutex guard;
  return kept_roots(kept, guard, count, [](int s) {
    const auto slope = [](double x) -> Sample {
      const double value = cylinder::j1_prime(x);
      return {value, cylinder::second_derivative(cylinder::j1(x), value, x)};
    };
    return refine_root(slope, s == 1 ? 0.0 : j1_zero(s - 1), j1_zero(s));
  });
}

std::vector<double> coaxial_tm_roots(double ratio, double x_max) {
  const auto cross = [ratio](double x) -> Sample {
    const double rx = ratio * x;
    const cylinder::Orders a = cylinder::orders(x), b = cylinder::orders(rx);
    const double dj = a.j1_prime(x), dy = a.y1_prime(x);
    const double djr = b.j1_prime(rx), dyr = b.y1_prime(rx);
    const double value = a.j1 * b.y1 - b.j1 * a.y1;
    const double slope = dj * b.y1 + ratio * a.j1 * dyr - ratio * djr * a.y1 - b.j1 * dy;
    return {value, slope};
  };
  return scan_roots(cross, cross_product_step(ratio), x_max);
}

std::vector<double> coaxial_te_roots(double ratio, double x_max) {
  const auto cross = [ratio](double x) -> Sample {
    const double rx = ratio * x;
    const cylinder::Orders a = cylinder::orders(x), b = cylinder::orders(rx);
    const double dj = a.j1_prime(x), dy = a.y1_prime(x);
    const double djr = b.j1_prime(rx), dyr = b.y1_prime(rx);
    const double value = dj * dyr - djr * dy;
    const double slope = cylinder::second_derivative(a.j1, dj, x) * dyr +
                         ratio * dj * cylinder::second_derivative(b.y1, dyr, rx) -
                         ratio * cylinder::second_derivative(b.j1, djr, rx) * dy -
                         djr * cylinder::second_derivative(a.y1, dy, x);
    return {value, slope};
  };
  return scan_roots(cross, cross_product_step(ratio), x_max);
}

}  // namespace modes
