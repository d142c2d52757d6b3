/*
 * Asks for one design in a fixed order and leaves answers and derived values in namespace design.
 * The order carries the arithmetic: the unit factor feeds the wavelength, the wavelength feeds the
 * aperture radius, and both feed the section count. An unusable unit or frequency ends the run
 * through reject_run before anything is derived from it.
 */
#include "dialogue/dialogue.h"

#include <charconv>
#include <string>

#include "dialogue/answers.h"
#include "dialogue/design_values.h"
#include "dialogue/length_units.h"
#include "textio/textio.h"

namespace dialogue {

namespace {

using detail::answer;
using detail::ask;

constexpr float pi_single = 3.1415927f;

std::string shortest_text(float value) {
  char buffer[32];
  // to_chars gives the fewest digits that read back as the same float and writes no terminator, so
  // the string ends at result.ptr.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void ask_length_unit() {
  ask(" Enter length units: 1 in., 2 ft., 3 mm, 4 cm, 5 m ");
  answer(design::unit_choice);
  // Has to precede the table lookup, since the choice becomes an index: 3 selects row 2, " mm"
  // with 0.001 metres.
  if (!is_length_unit(design::unit_choice))
    textio::reject_run("length unit choice " + std::to_string(design::unit_choice) +
                       " is not one of 1 to 5");
  const LengthUnit& unit = length_units[static_cast<std::size_t>(design::unit_choice - 1)];
  // Copies exactly three characters and no terminator, so unit_name must be read by its size.
  unit.name.copy(design::unit_name.data(), design::unit_name.size());
  design::unit_factor = unit.metres;
}

void ask_frequency() {
  ask(" Enter design frequency (GHz) ");
  answer(design::freq_ghz);
  // Written as a negated comparison so that a NaN is refused too; a test for <= 0 would let it
  // pass.
  if (!(design::freq_ghz > 0.0f))
    textio::reject_run("design frequency " + shortest_text(design::freq_ghz) +
                       " GHz is not greater than zero");
  design::design_wl = design_wavelength(design::freq_ghz, design::unit_factor);
}

void ask_aperture() {
  ask(" Enter input: 1 aperture (wavelengths), 2 Gain dB ");
  answer(design::input_mode);
  if (design::input_mode == 1) {
    ask(" Enter aperture radius (wavelengths) ");
    answer(design::aperture_wl);
  } else if (design::input_mode == 2) {
    // Sets aperture_wl from the gain, or ends the run when the radius comes out too small.
    detail::aperture_from_gain();
  }
  // Any other mode asks nothing: the aperture stays zero.
  design::rad_out = aperture_radius(design::aperture_wl, design::design_wl);
}

}  // namespace

void set_start_up_constants() {
  design::pi = pi_single;
  design::deg_to_rad = design::pi / 180.0f;
  // Must be set before choose_input_source, whose own question is answered from the console.
  INPUTL = textio::console_input_unit;
}

void run_design_dialogue() {
  set_start_up_constants();
  detail::choose_input_source();

  textio::write_record(textio::console_output_unit,
                       {textio::Literal{" Axial Corrugated Horn CHAMP geometry"}, textio::EndRecord{},
                        textio::EndRecord{}, textio::Literal{" Enter input waveguide radius, length "},
                        textio::KeepLineOpen{}});
  answer(design::in_waveg, design::waveg_len);

  ask_length_unit();
  ask_frequency();

  ask(" Enter ridge thickness ");
  answer(design::ridge);

  // Asked before the aperture because the gain branch passes flare_deg to OUTRAD.
  ask(" Enter horn bell flare angle ");
  answer(design::flare_deg);

  ask_aperture();

  ask(" Enter number of corrugations per wavelength ");
  answer(design::corr_per_wl);
  design::nslot = section_count(design::rad_out, design::in_waveg, design::corr_per_wl,
                                design::design_wl);

  ask(" Enter CHAMP geometry output file ");
  detail::answer_text(design::geometry_file_name);
}

}  // namespace dialogue
