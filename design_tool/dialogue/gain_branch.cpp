#include "dialogue/answers.h"
#include "gainmodel/gainmodel.h"
#include "textio/textio.h"

namespace dialogue::detail {

namespace {

constexpr float fitting_flare = 0.0f;
constexpr float aperture_floor = 0.4f;  // wavelengths

}  // namespace

void aperture_from_gain(design::Design& d) {
  ask(" Enter design frequency gain (dB) ");
  answer(d.gain_db);
  OUTRAD(fitting_flare, d.gain_db);
  d.aperture_wl = OUTRAD(d.flare_deg, d.gain_db);
  // clang-format off
  textio::write_record(textio::console_output_unit,
                       {textio::Literal{" Aperture radius (wavelengths) = "},
                        textio::FixedField{d.aperture_wl, 7, 4}});
  // clang-format on
  // Not a number compares false and lets the run go on.
  if (d.aperture_wl <= aperture_floor) textio::stop_run();
}

}  // namespace dialogue::detail
