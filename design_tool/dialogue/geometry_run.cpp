#include "antenna/dipole/nyesf.h"
#include "dialogue/answers.h"
#include "dialogue/dialogue.h"
#include "geometry/geometry_writer.h"

namespace dialogue {

void run_geometry_writer(design::Design& design) {
  // Opened first: a run that ends at the question leaves the file created and empty.
  geometry::open_geometry_file(design);
  detail::ask(" Add horn exterior? ");
  NYES(design.add_exterior);
  geometry::write_geometry_file(design);
}

}  // namespace dialogue
