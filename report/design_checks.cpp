/*
 * Compares a horn's evaluated design values with recommended ranges and returns a warning for each
 * rule broken. One Checks object gathers the warnings in the order its rules run, then gives the
 * list away, so it serves a single run. Most inputs are optional, and a rule whose input is
 * missing says nothing rather than warn.
 */
#include "report/design_checks.h"

#include <utility>

#include "common/number_text/number_text.h"

namespace report {

using geometry_reader::Horn;
using geometry_reader::Quantity;
using geometry_reader::Section;

namespace {

// Counts per wavelength are the inverse of the pitch in wavelengths: 5 is a pitch of λ/5, 10 a
// pitch of λ/10. The messages spell these limits out as text, so a change here has to be made
// there too.
constexpr double min_per_wavelength = 5;
constexpr double max_per_wavelength = 10;
constexpr double min_slot_ratio = 0.7;
constexpr double max_slot_ratio = 0.9;
// This is 2.405 / 2π, the TM01 figure below expressed as a radius in wavelengths instead of k·a.
constexpr double he11_cutoff_wavelengths = 0.383;
// In a smooth circular waveguide TE11 propagates above k·a = 1.841 and TM01 above 2.405; between
// the two TE11 travels alone.
constexpr double te11_lowest_ka = 1.841;
constexpr double tm01_lowest_ka = 2.405;

std::string text(double value) { return number_text::significant(value, 3); }

// "sections 1, 2, 3" (at most ten listed).
std::string section_list(const std::vector<int>& sections) {
  std::string list = sections.size() == 1 ? "section " : "sections ";
  for (std::size_t i = 0; i < sections.size() && i < 10; ++i) {
    if (i > 0) list += ", ";
    list += std::to_string(sections[i]);
  }
  // Eleven sections print the first ten and then ", ..."; exactly ten print in full.
  if (sections.size() > 10) list += ", ...";
  return list;
}

class Checks {
 public:
  explicit Checks(const Horn& horn) : horn_(horn) {}

  // The order of the calls is the order of the warnings. The corrugation rules are skipped when
  // there are no sections, while the aperture and input waveguide are checked either way.
  std::vector<Warning> run() {
    if (!horn_.sections.empty()) {
      pitch();
      slot_depth();
      positive("slot_width", "slot width", &Section::slot_width);
      positive("section_length", "section length", &Section::length);
    }
    aperture();
    input_waveguide();
    if (horn_.sections.empty()) {
      add({"no_section",
           "sections",
           0,
           1,
           std::nullopt,
           {},
           "no section at all: the file describes no corrugation (nslot " +
               (horn_.nslot ? number_text::significant(*horn_.nslot, 15) : std::string("unknown")) +
               "); at least 1 expected"});
    }
    return std::move(warnings_);
  }

 private:
  void add(Warning warning) { warnings_.push_back(std::move(warning)); }

  std::string unit() const { return horn_.unit.empty() ? "" : " " + horn_.unit; }

  void pitch() {
    const Quantity& wl = horn_.design_wavelength;
    // The wavelength is divided by below, so zero or a negative one ends the rule along with
    // missing values.
    if (!horn_.slot_w || !horn_.ridge || !wl || *wl <= 0) return;
    const double pitch = *horn_.slot_w + *horn_.ridge;
    const std::string pitch_text = "a pitch slot_w + ridge of " + text(pitch / *wl) + " λ (" +
                                   number_text::significant(pitch, 7) + unit() + ")";
    // A zero or negative pitch is reported on its own, as a pitch in wavelengths with the limits
    // turned round to 0.1 and 0.2. Returning here keeps the two divisions by pitch below from
    // running.
    if (pitch <= 0) {
      add({"corrugations_per_wavelength",
           "pitch in wavelengths",
           pitch / *wl,
           0.1,
           0.2,
           {},
           "corrugations per wavelength: " + pitch_text +
               " is not positive; recommended λ/10 to λ/5 (5 to 10 per wavelength)"});
      return;
    }
    // With a wavelength of 30, slot_w 1.6 and ridge 0.4, the pitch is 2 and there are 15
    // corrugations per wavelength, which is too many. The slot-to-pitch ratio is 0.8, so only the
    // first warning is added.
    const double per_wavelength = *wl / pitch;
    if (per_wavelength < min_per_wavelength || per_wavelength > max_per_wavelength) {
      add({"corrugations_per_wavelength",
           "corrugations per wavelength",
           per_wavelength,
           min_per_wavelength,
           max_per_wavelength,
           {},
           std::string(per_wavelength < min_per_wavelength ? "too few" : "too many") +
               " corrugations per wavelength: " + pitch_text + ", that is " + text(per_wavelength) +
               " per wavelength; recommended λ/10 to λ/5 (5 to 10 per wavelength)"});
    }
    const double ratio = *horn_.slot_w / pitch;
    if (ratio < min_slot_ratio || ratio > max_slot_ratio) {
      add({"slot_to_pitch_ratio",
           "slot_w / (slot_w + ridge)",
           ratio,
           min_slot_ratio,
           max_slot_ratio,
           {},
           "slot-to-pitch ratio: slot_w / (slot_w + ridge) is " + text(ratio) +
               "; recommended 0.7 to 0.9"});
    }
  }

  // Gathers all sections outside the range into one warning, whose value is the depth farthest
  // from the range.
  void slot_depth() {
    Warning warning{"slot_depth",
                    "slot depth in wavelengths",
                    0,
                    min_slot_depth_wavelengths,
                    max_slot_depth_wavelengths,
                    {},
                    ""};
    // Starts below any real distance so that the first section outside the range always becomes
    // the worst so far.
    double worst_distance = -1;
    int worst_section = 0;
    for (const Section& section : horn_.sections) {
      if (!section.slot_depth_wavelengths) continue;
      const double depth = *section.slot_depth_wavelengths;
      // Distance to the nearer limit, or -1 inside the range, limits included. With limits of 0.25
      // and 0.5, depths of 0.2 and 0.6 lie 0.05 and 0.1 outside, so 0.6 is the value reported.
      const double distance =
          depth < min_slot_depth_wavelengths   ? min_slot_depth_wavelengths - depth
          : depth > max_slot_depth_wavelengths ? depth - max_slot_depth_wavelengths
                                               : -1;
      if (distance < 0) continue;
      warning.sections.push_back(section.number);
      if (distance > worst_distance) {
        worst_distance = distance;
        warning.value = depth;
        worst_section = section.number;
      }
    }
    if (warning.sections.empty()) return;
    warning.message =
        "slot depth outside λ/4 to λ/2 in " + std::to_string(warning.sections.size()) + " of " +
        std::to_string(horn_.sections.size()) + " sections (" + section_list(warning.sections) +
        "): " + text(warning.value) + " λ in section " + std::to_string(worst_section) +
        "; recommended 0.25 to 0.5 λ";
    add(std::move(warning));
  }

  // The member pointer lets one loop serve several section lengths. Sections without the value are
  // passed over, and zero counts as not positive.
  void positive(const std::string& rule, const std::string& what, Quantity Section::*member) {
    Warning warning{rule, what, 0, 0.0, std::nullopt, {}, ""};
    for (const Section& section : horn_.sections) {
      const Quantity& value = section.*member;
      if (!value || *value > 0) continue;
      // Keeps the lowest value: 0, -0.3 and -0.1 list three sections and report -0.3.
      if (warning.sections.empty() || *value < warning.value) warning.value = *value;
      warning.sections.push_back(section.number);
    }
    if (warning.sections.empty()) return;
    warning.message = what + " not positive in " + section_list(warning.sections) + ": " +
                      number_text::significant(warning.value, 7) + unit() + "; recommended above 0";
    add(std::move(warning));
  }

  void aperture() {
    if (!horn_.aperture_radius_wavelengths) return;
    const double radius = *horn_.aperture_radius_wavelengths;
    // The limit itself still warns; a radius has to be above it to pass.
    if (radius > he11_cutoff_wavelengths) return;
    add({"aperture_above_he11_cutoff",
         "aperture radius in wavelengths",
         radius,
         he11_cutoff_wavelengths,
         std::nullopt,
         {},
         "aperture radius at or below the HE11 cutoff: " + text(radius) +
             " λ; recommended above 0.383 λ"});
  }

  void input_waveguide() {
    if (!horn_.input_ka) return;
    const double ka = *horn_.input_ka;
    // Both ends are excluded: k·a = 2 passes, while 1.841 and 2.405 themselves warn.
    if (ka > te11_lowest_ka && ka < tm01_lowest_ka) return;
    add({"input_waveguide_single_mode",
         "k·a of the input waveguide",
         ka,
         te11_lowest_ka,
         tm01_lowest_ka,
         {},
         "input waveguide outside the TE11 single-mode window: k·a = " +
             number_text::significant(ka, 4) + "; recommended 1.841 < k·a < 2.405"});
  }

  // Held by reference, so the horn has to outlive this object; check_design keeps to that by using
  // a temporary within one call.
  const Horn& horn_;
  std::vector<Warning> warnings_;
};

}  // namespace

std::vector<Warning> check_design(const Horn& horn) { return Checks(horn).run(); }

}  // namespace report
