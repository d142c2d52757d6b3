/*
 * Fills one `Design` from answers typed or read from a parameter file. The order of the steps
 * carries data: the unit factor gives the wavelength, the wavelength turns the aperture into a
 * length, and both enter the section count. A parameter file must therefore list its answers in
 * this same order.
 */
#include "dialogue/dialogue.h"

#include <charconv>
#include <string>

#include "design/length_units.h"
#include "dialogue/answers.h"
#include "textio/textio.h"

namespace dialogue {

namespace {

using detail::answer;
using detail::ask;

// The shortest form of a float fits easily in 32 characters, so the conversion's error code is not
// tested.
std::string shortest_text(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void ask_length_unit(design::Design& d) {
  ask(" Enter length units: 1 in., 2 ft., 3 mm, 4 cm, 5 m ");
  answer(d.unit_choice);
  // Must come before the lookup, which indexes with the choice minus one and has no range check.
  if (!design::is_length_unit(d.unit_choice))
    textio::reject_run("length unit choice " + std::to_string(d.unit_choice) +
                       " is not one of 1 to 5");
  const design::LengthUnit& unit = design::length_unit(d.unit_choice);
  // Copies exactly three characters and no terminator; `unit_name` is not a C string.
  unit.name.copy(d.unit_name.data(), d.unit_name.size());
  d.unit_factor = static_cast<float>(unit.metres);
}

void ask_frequency(design::Design& d) {
  ask(" Enter design frequency (GHz) ");
  answer(d.freq_ghz);
  // Written as a negation so that not-a-number is rejected along with zero and negative values,
  // before the division below.
  if (!(d.freq_ghz > 0.0f))
    textio::reject_run("design frequency " + shortest_text(d.freq_ghz) +
                       " GHz is not greater than zero");
  // 10 GHz in millimetres: 0.2997925 / 10 / 0.001 gives about 29.979.
  d.design_wl = design_wavelength(d.freq_ghz, d.unit_factor);
}

// The gain branch reads `flare_deg`, so the flare question has to be answered before this.
void ask_aperture(design::Design& d) {
  ask(" Enter input: 1 aperture (wavelengths), 2 Gain dB ");
  answer(d.input_mode);
  if (d.input_mode == 1) {
    ask(" Enter aperture radius (wavelengths) ");
    answer(d.aperture_wl);
  } else if (d.input_mode == 2) {
    detail::aperture_from_gain(d);
  }
  // Any other mode asks nothing: the aperture stays zero.
  d.rad_out = aperture_radius(d.aperture_wl, d.design_wl);
}

}  // namespace

design::Design run_design_dialogue() {
  design::Design d;
  // Resets the global input unit first, so the file question itself is answered at the console.
  INPUTL = textio::console_input_unit;
  detail::choose_input_source();

  // clang-format off
  textio::write_record(textio::console_output_unit,
                       {textio::Literal{" Axial Corrugated Horn CHAMP geometry"}, textio::EndRecord{},
                        textio::EndRecord{}, textio::Literal{" Enter input waveguide radius, length "},
                        textio::KeepLineOpen{}});
  // clang-format on
  answer(d.in_waveg, d.waveg_len);

  ask_length_unit(d);
  ask_frequency(d);

  ask(" Enter ridge thickness ");
  answer(d.ridge);

  ask(" Enter horn bell flare angle ");
  answer(d.flare_deg);

  ask_aperture(d);

  ask(" Enter number of corrugations per wavelength ");
  answer(d.corr_per_wl);
  // With aperture radius 60, guide radius 12, 10 corrugations per wavelength and wavelength 30: 48
  // * 10 / 30 + 0.5 = 16.5, truncated to 16.
  d.nslot = section_count(d.rad_out, d.in_waveg, d.corr_per_wl, d.design_wl);

  ask(" Enter CHAMP geometry output file ");
  detail::answer_text(d.geometry_file_name);
  return d;
}

}  // namespace dialogue
