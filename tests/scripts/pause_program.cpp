// A run that reaches the pause: it writes a prompt record, pauses with the
// spline evaluation's text, then writes one record and ends normally. The
// tool itself never pauses (its tables have no equal abscissae), so the
// terminal test drives this program to show where the pause text appears.
#include "textio/textio.h"

int main(int argc, char** argv) {
  textio::start_run(argc, argv);
  textio::write_record(textio::console_output_unit,
                       {textio::Literal{" Enter a value "}, textio::KeepLineOpen{}});
  textio::pause_run("bad xa input in splint");
  textio::write_record(textio::console_output_unit, {textio::Literal{" Pause over"}});
  textio::end_run_normally();
}
