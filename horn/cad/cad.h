#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace cad {

// A corner of the half-section in the z-r plane, in millimetres: z along the axis, r >= 0.
struct ProfilePoint {
  double z_mm;
  double r_mm;
};

// Why a stage gave no solid or no file.
enum class Status {
  ok,                 // done
  too_few_points,     // fewer than three corners
  not_finite,         // a coordinate is infinite or not a number
  below_axis,         // a corner has r < 0
  repeated_corner,    // two successive corners coincide: an edge of no length
  self_intersecting,  // two edges cross, touch or overlap
  no_area,            // the corners enclose no area
  invalid_solid,      // the modeller did not make one valid closed solid
  no_solid,           // the solid handed over is empty
  bad_tolerance,      // the chordal tolerance is not a positive finite number
  mesh_failed,        // the solid could not be meshed
  unwritable_path,    // the file could not be created or written
  too_large,          // the work would pass its limit: too many corners or facets
};

struct Outcome {
  Status status = Status::ok;
  std::string detail;  // says what and where; empty when ok

  bool ok() const { return status == Status::ok; }
};

// A closed solid of revolution held by the modeller. Move-only; empty when default-made or
// moved from.
class Solid {
 public:
  struct Shape;  // the modeller's shape, known only inside the library

  Solid();
  explicit Solid(std::unique_ptr<Shape> shape);
  Solid(Solid&&) noexcept;
  Solid& operator=(Solid&&) noexcept;
  ~Solid();

  bool empty() const { return shape_ == nullptr; }
  const Shape& shape() const { return *shape_; }

 private:
  std::unique_ptr<Shape> shape_;
};

struct MadeSolid {
  Solid solid;  // empty unless outcome is ok
  Outcome outcome;
};

// Corners of a profile at most. The modeller's time and memory for the solid and its STEP file
// grow with its faces, one a corner: about 30 kB and 1.6 ms a face (40,000 take 1.2 GB and a
// minute).
inline constexpr std::size_t max_profile_corners = 20'000;

// How large an STL mesh may be. The mesher takes about 1.4 kB and 30 µs a facet spread over many
// faces (a million: 1.4 GB, half a minute, a 50 MB file), and more on one face, where its time
// grows faster than the count: 170,000 facets on one cone take about 3.5 kB and 60 µs each. A
// face meshed from its edges' points alone (a plane, a cylinder) takes a time that grows with the
// square of its facets, about 25 to 50 ns times that square: the work is the sum of those squares.
struct StlLimits {
  double facets = 1'000'000;
  double face_facets = 300'000;
  double work = 1e9;
};

// The mesher's facets on the whole solid and on its largest face.
struct StlEstimate {
  double facets = 0;
  double largest_face = 0;
  double work = 0;  // the squares of the facets of the faces meshed from their edges, summed

  bool within(const StlLimits& limits) const {
    return facets <= limits.facets && largest_face <= limits.face_facets && work <= limits.work;
  }
};

// The profile revolved through 360 degrees about the z axis. The profile is a closed simple
// polygon in r >= 0 given corner by corner in either sense; a last corner equal to the first is
// dropped. Edges may lie on the axis. More than max_profile_corners corners are refused.
MadeSolid make_solid(std::span<const ProfilePoint> profile);

// STEP AP214 file in millimetres holding the one solid.
Outcome write_step(const std::filesystem::path& path, const Solid& solid);

// Binary STL file of the solid's surface, meshed so that no facet lies farther than
// chordal_tolerance_mm from the surface. A mesh estimated beyond the limits is refused before
// any work, with the smallest tolerance that fits; a mesh that is not closed or encloses no
// positive volume is not written.
Outcome write_stl(const std::filesystem::path& path, const Solid& solid,
                  double chordal_tolerance_mm, const StlLimits& limits = {});

// The number of facets the mesher makes of the solid at the tolerance, from the size of each face
// and the mesher's rules for placing points: within a few per cent where the tolerance sets the
// facets' size, down to half the count where the angular step does (coarse tolerances).
StlEstimate estimate_stl_facets(const Solid& solid, double chordal_tolerance_mm);

}  // namespace cad
