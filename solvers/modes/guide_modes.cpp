// The modes of a circular or coaxial guide: cutoffs, cylinder functions, power norm.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "solvers/modes/cylinder.h"
#include "solvers/modes/modes.h"

namespace modes {

namespace {

// Integral of x (Z'^2 + Z^2/x^2) from 0 to x: a primitive of the mode's |e|^2 r dr
// over the radius (Bessel's equation gives it in closed form).
double norm_primitive(const Mode& mode, double x) {
  if (x == 0.0) return 0.0;
  const cylinder::Value v = cylinder::evaluate(mode.j_coef, mode.y_coef, x);
  return x * v.z * v.dz + 0.5 * x * x * (v.dz * v.dz + (1.0 - 1.0 / (x * x)) * v.z * v.z);
}

// Scales the mode so that the integral of |e|^2 over the cross-section is 1.
void normalise(Mode& mode, const Guide& guide) {
  const double integral = norm_primitive(mode, mode.cutoff * guide.outer) -
                          norm_primitive(mode, mode.cutoff * guide.inner);
  const double scale = 1.0 / std::sqrt(std::numbers::pi * integral);
  mode.j_coef *= scale;
  mode.y_coef *= scale;
}

// Cylinder function meeting the inner wall's condition: Z(x_in) = 0 for TM,
// Z'(x_in) = 0 for TE; plain J1 in a circular guide.
Mode make_mode(const Guide& guide, Family family, int index, double x_inner_root) {
  Mode mode{family, index, 0.0, 1.0, 0.0};
  if (guide.inner == 0.0) {
    mode.cutoff = x_inner_root / guide.outer;
  } else {
    mode.cutoff = x_inner_root / guide.inner;
    const bool te = family == Family::te;
    mode.j_coef = te ? cylinder::y1_prime(x_inner_root) : cylinder::y1(x_inner_root);
    mode.y_coef = te ? -cylinder::j1_prime(x_inner_root) : -cylinder::j1(x_inner_root);
  }
  normalise(mode, guide);
  return mode;
}

// Roots, in the guide's own scale, of one family with cutoff <= cutoff_max.
std::vector<double> family_roots(const Guide& guide, Family family, double cutoff_max) {
  if (guide.inner == 0.0) {
    const double x_max = cutoff_max * guide.outer;
    const int count = static_cast<int>(x_max / std::numbers::pi) + 3;
    std::vector<double> roots =
        family == Family::te ? circular_te_roots(count) : circular_tm_roots(count);
    std::erase_if(roots, [x_max](double x) { return x > x_max; });
    return roots;
  }
  const double ratio = guide.outer / guide.inner;
  const double x_max = cutoff_max * guide.inner;
  return family == Family::te ? coaxial_te_roots(ratio, x_max) : coaxial_tm_roots(ratio, x_max);
}

}  // namespace

std::vector<Mode> guide_modes(const Guide& guide, double cutoff_max) {
  std::vector<Mode> modes;
  for (const Family family : {Family::te, Family::tm}) {
    int index = 0;
    for (const double x : family_roots(guide, family, cutoff_max))
      modes.push_back(make_mode(guide, family, ++index, x));
  }
  // The lowest mode, TE11, is kept however low the limit.
  for (double wider = cutoff_max; modes.empty();) {
    wider = std::max(2.0 * wider, 1.0 / guide.outer);
    const std::vector<double> roots = family_roots(guide, Family::te, wider);
    if (!roots.empty()) modes.push_back(make_mode(guide, Family::te, 1, roots.front()));
  }
  std::stable_sort(modes.begin(), modes.end(),
                   [](const Mode& a, const Mode& b) { return a.cutoff < b.cutoff; });
  return modes;
}

double cutoff_limit(const Guide& guide, int count) {
  double cutoff_max = (count + 1) * std::numbers::pi / (guide.outer - guide.inner);
  std::vector<Mode> modes = guide_modes(guide, cutoff_max);
  while (static_cast<int>(modes.size()) <= count) {
    cutoff_max *= 1.5;
    modes = guide_modes(guide, cutoff_max);
  }
  return 0.5 * (modes[count - 1].cutoff + modes[count].cutoff);
}

RadialField radial_field(const Mode& mode, double r) {
  const double x = mode.cutoff * r;
  const cylinder::Value v = cylinder::evaluate(mode.j_coef, mode.y_coef, x);
  // Z/r at the axis of a circular guide: kc J1'(0) = kc / 2.
  const double over_r = r == 0.0 ? 0.5 * mode.cutoff * mode.j_coef : v.z / r;
  const double slope = mode.cutoff * v.dz;
  return mode.family == Family::te ? RadialField{over_r, slope} : RadialField{slope, over_r};
}

}  // namespace modes
