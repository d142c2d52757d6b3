#pragma once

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

// The profile revolved through 360 degrees about the z axis. The profile is a closed simple
// polygon in r >= 0 given corner by corner in either sense; a last corner equal to the first is
// dropped. Edges may lie on the axis.
MadeSolid make_solid(std::span<const ProfilePoint> profile);

// STEP AP214 file in millimetres holding the one solid.
Outcome write_step(const std::filesystem::path& path, const Solid& solid);

// Binary STL file of the solid's surface, meshed so that no facet lies farther than
// chordal_tolerance_mm from the surface.
Outcome write_stl(const std::filesystem::path& path, const Solid& solid,
                  double chordal_tolerance_mm);

}  // namespace cad
