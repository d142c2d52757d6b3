// corrhorn: designs an axially corrugated conical horn and writes its
// geometry file.
#include "dialogue/dialogue.h"
#include "textio/termination.h"

int main(int argc, char** argv) {
  textio::start_run(argc, argv);
  design::Design horn = dialogue::run_design_dialogue();
  dialogue::run_geometry_writer(horn);
  textio::end_run_normally();
}
