#include "dialogue/answers.h"
#include "dialogue/design_values.h"
#include "gainmodel/gainmodel.h"
#include "textio/textio.h"

namespace dialogue::detail {

namespace {

constexpr float fitting_flare = 0.0f;
constexpr float aperture_floor = 0.4f;  // wavelengths

}  // namespace

void aperture_from_gain() {
  ask(" Enter design frequency gain (dB) ");
  answer(design::gain_db);
  OUTRAD(fitting_flare, design::gain_db);
  design::aperture_wl = OUTRAD(design::flare_deg, design::gain_db);
  textio::write_record(textio::console_output_unit,
                       {textio::Literal{" Aperture radius (wavelengths) = "},
                        textio::FixedField{design::aperture_wl, 7, 4}});
  // Not a number compares false and lets the run go on.
  if (design::aperture_wl <= aperture_floor) textio::stop_run();
}

}  // namespace dialogue::detail
