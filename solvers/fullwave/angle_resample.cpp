#include <cmath>
#include <numbers>

#include "solvers/fullwave/field_dump.h"

namespace fullwave {

// Trigonometric interpolation: the discrete Fourier series of the n samples around the turn,
// the Nyquist harmonic of an even n shared between +n/2 and -n/2, summed at the new angles.
FieldDump resampled_around(const FieldDump& dump, std::size_t count) {
  const std::size_t n = dump.lines[1].size();
  if (!dump.cylindrical || n == 0 || count <= n) return dump;
  const double start = dump.lines[1].front();
  const double turn = 2 * std::numbers::pi;
  const auto harmonics = static_cast<int>(n / 2);

  FieldDump out = dump;
  out.lines[1].clear();
  for (std::size_t m = 0; m < count; ++m)
    out.lines[1].push_back(start + turn * static_cast<double>(m) / static_cast<double>(count));
  // weights[m][s]: the contribution of sample s to new angle m.
  std::vector<std::vector<double>> weights(count, std::vector<double>(n, 0.0));
  for (std::size_t m = 0; m < count; ++m)
    for (std::size_t s = 0; s < n; ++s) {
      const double angle = out.lines[1][m] - (start + turn * static_cast<double>(s) / n);
      double sum = 1.0;
      for (int h = 1; h <= harmonics; ++h) {
        const double share = (n % 2 == 0 && h == harmonics) ? 1.0 : 2.0;
        sum += share * std::cos(h * angle);
      }
      weights[m][s] = sum / static_cast<double>(n);
    }

  const std::size_t nx = dump.lines[0].size();
  const std::size_t nz = dump.lines[2].size();
  for (std::size_t f = 0; f < dump.values.size(); ++f) {
    std::vector<std::complex<double>> values(3 * nz * count * nx);
    for (int c = 0; c < 3; ++c)
      for (std::size_t k = 0; k < nz; ++k)
        for (std::size_t m = 0; m < count; ++m)
          for (std::size_t i = 0; i < nx; ++i) {
            std::complex<double> sum = 0;
            for (std::size_t s = 0; s < n; ++s) sum += weights[m][s] * dump.at(f, c, i, s, k);
            values[((c * nz + k) * count + m) * nx + i] = sum;
          }
    out.values[f] = std::move(values);
  }
  return out;
}

}  // namespace fullwave
