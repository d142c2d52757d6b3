#pragma once

// The input of the full-wave solver: a body of revolution fed by a circular waveguide in its
// TE11 mode, and the choices of its model. Millimetres and hertz.

#include <cstdint>
#include <vector>

namespace fullwave {

// A point of the half-section: axial position and radius, millimetres.
struct AxialPoint {
  double z_mm = 0;
  double r_mm = 0;
};

// What the simulation needs of the physical horn. z runs along the axis towards the aperture.
struct BodyOfRevolution {
  std::vector<AxialPoint> metal;   // closed polygon of the metal half-section, r >= 0
  double waveguide_radius_mm = 0;  // input waveguide, fed in its TE11 mode
  double feed_z_mm = 0;            // input end of the waveguide
  double throat_z_mm = 0;          // where the input waveguide ends and the horn begins
  double aperture_z_mm = 0;
  double aperture_radius_mm = 0;
  double design_frequency_hz = 0;
  bool ground_plane = false;  // an endless metal plane in the aperture plane (flange)
};

enum class MeshQuality { coarse, normal, fine, extra_fine };
// The grid of the model. Cylindrical (radius, angle, z) puts every face of a body of revolution
// on a mesh line and needs few angles for the TE11 fields' cos/sin dependence; the Cartesian
// grid staircases the round walls, which widens the guides by a fraction of a cell.
enum class Grid { cylindrical, cartesian };
enum class Symmetry {  // of the Cartesian grid
  quarter,             // x = 0 a perfect electric wall, y = 0 a perfect magnetic wall (E along x)
  full,
};

struct ModelOptions {
  double band_min_hz = 0;
  double band_max_hz = 0;
  std::vector<double> pattern_frequencies_hz;  // far-field frequencies, inside the band
  int port_frequencies = 61;                   // S11 samples across the band
  MeshQuality mesh = MeshQuality::normal;
  Grid grid = Grid::cylindrical;
  Symmetry symmetry = Symmetry::quarter;  // Cartesian grid only
  std::uint64_t timesteps = 0;            // 0: derived from the model
  // Metal to the outer boundary, in wavelengths at the lowest frequency; the engine's horn
  // examples leave about two.
  double clearance_wavelengths = 2.0;
};

}  // namespace fullwave
