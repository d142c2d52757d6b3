// corrhorn: designs an axially corrugated conical horn and writes its
// geometry file.
#include "dialogue/dialogue.h"
#include "geometry/geometry_writer.h"
#include "textio/termination.h"

int main(int argc, char** argv) {
  textio::start_run(argc, argv);
  dialogue::run_design_dialogue();
  write_geometry_file();
  textio::end_run_normally();
}
