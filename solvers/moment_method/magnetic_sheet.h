// The magnetic current M = E x z^ over an aperture disk, sampled for quadrature, its field
// at a point off the disk and its far field, all in free space.
#pragma once

#include <complex>
#include <vector>

#include <Eigen/Dense>

#include "solvers/moment_method/impedance.h"
#include "solvers/moment_method/moment_method.h"

namespace moment_method {

// The sheet sampled on one number of angles, for one or more aperture fields over the same disk.
struct SheetSamples {
  int azimuths = 0;
  std::vector<Eigen::Vector3d> at;
  std::vector<std::vector<Eigen::Vector3cd>> moments;  // M dS at each sample, a list per field
};

// A node of the sheet's radial rule: its radius, its weight times the radius (dS = weight dphi)
// and the aperture's profile there.
struct RadialSample {
  double r = 0.0, weight = 0.0;
  std::complex<double> e_r, e_phi;
};

// Gauss-Legendre in r on panels graded towards the rim, where the field of the nearby body
// wall is sharpest.
std::vector<RadialSample> radial_samples(const ApertureField& aperture, double k);

// Finest first, each next with half the angles, down to 32.
struct MagneticSheet {
  double radius = 0.0, z = 0.0;
  std::vector<SheetSamples> levels;
};

// The radial samples by the trapezoidal rule in phi. A point at distance d from the disk takes
// the coarsest level whose angles lie at most d / 2 apart on the rim: the trapezoidal rule's
// error there falls as exp(-2 pi N d / circumference), below 1e-5.
// The fields must share the disk (radius and plane): the samples and their kernels serve all.
MagneticSheet magnetic_sheet(const std::vector<ApertureField>& apertures, double k);

// E = Int (1 + jkR) exp(-jkR) / (4 pi R^3) (x - x') x M dS' at (rho, 0, z) and (0, rho, z),
// which give the order-1 amplitudes, one for each field of the sheet. Not for points on the
// disk.
std::vector<Order1Field> sheet_field(const MagneticSheet& sheet, double k, double rho, double z);

}  // namespace moment_method
