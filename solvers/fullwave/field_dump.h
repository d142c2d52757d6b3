#pragma once

#include <complex>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "solvers/fullwave/read_status.h"

namespace fullwave {

// A frequency-domain field dump of the engine: mesh lines in metres and, per frequency, the
// three components at every node of the box. On a cylindrical grid the lines are radius,
// angle (radians, a full turn without its closing line) and z, the components E_r, E_a, E_z.
struct FieldDump {
  bool cylindrical = false;
  std::vector<double> lines[3];
  std::vector<double> frequencies_hz;
  std::vector<std::vector<std::complex<double>>> values;  // [frequency][((c nz + k) ny + j) nx + i]

  std::complex<double> at(std::size_t frequency, int component, std::size_t i, std::size_t j,
                          std::size_t k) const {
    const std::size_t nx = lines[0].size();
    const std::size_t ny = lines[1].size();
    const std::size_t nz = lines[2].size();
    return values[frequency][((component * nz + k) * ny + j) * nx + i];
  }
};

struct DumpResult {
  ReadStatus status = ReadStatus::ok;
  std::string detail;
  FieldDump dump;
};

DumpResult read_field_dump(const std::filesystem::path& file);

// A cylindrical dump on `count` angles around the turn, interpolated trigonometrically (exact
// for fields of fewer harmonics than half the dump's angles); any other dump as it is.
FieldDump resampled_around(const FieldDump& dump, std::size_t count);

}  // namespace fullwave
