/*
 * Turns the program's arguments into checked requirements, search bounds and a budget, or into one
 * message saying what is wrong. parse_command_line lets CLI11 fill a Given, mostly with raw text,
 * and the read functions then parse that text, compare it with the accepted ranges and write into
 * the shared Options. A reader reports a problem by returning a Fault, which ends the parse with
 * status wrong. Order matters: read_bounds derives the waveguide and aperture limits from the
 * band, so read_band must have succeeded before it runs. Lengths stay in the user's unit and
 * become metres where they meet a frequency.
 */
#include "optimize/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <thread>

#include "common/number_text/number_text.h"
#include "common/physics/constants.h"
#include "common/version/version.h"
#include "design/length_units.h"
#include "gainmodel/gain_tables.h"
#include "simulation/band.h"

namespace optimize {

namespace {

// What corrhorn's design rules recommend where the command line leaves a parameter free.
constexpr Interval default_flare_deg{5, 55};
// In design wavelengths, as a radius. read_bounds lowers the upper end, and if need be the lower
// one, when --max-aperture leaves less room than this.
constexpr Interval default_aperture_wl{0.6, 3.0};
constexpr Interval default_corrugations{5, 10};  // pitch from a tenth to a fifth of a wavelength
constexpr Interval default_ridge_fraction{0.1, 0.3};  // slot-to-pitch ratio 0.7 to 0.9
// The TM01 cutoff k a of a circular waveguide: the input stays single-mode below it.
constexpr double tm01_root = 2.404825557695773;
// The HE11 mode's cutoff aperture radius, in wavelengths.
constexpr double he11_cutoff_wavelengths = 0.383;

// What corrhorn itself takes: a flare between 0 and 90 degrees, at least one corrugation per
// wavelength; more than this many would make slots narrower than any workshop cuts.
constexpr double most_corrugations = 40;
// Applies to a budget given as a count; a budget in seconds is not held to it.
constexpr int least_budget = 8;  // the search's smallest population
constexpr double most_budget_seconds = 1e6;
constexpr int most_threads = 1024;

// The units by their names on the command line, as corrhorn's unit choices.
const std::map<std::string, std::int32_t> units{
    {"in", 1}, {"ft", 2}, {"mm", 3}, {"cm", 4}, {"m", 5}};

// The whole text must be one finite number. from_chars ignores the locale, skips no leading blanks
// and takes no plus sign, so " 15" and "+15" are refused; "15dB" fails because parsing stops
// before the end. It does read "inf" and "nan", which the isfinite test then turns away, and
// "1e999" fails as out of range.
std::optional<double> number(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// "A" or "A:B" (A:A for a single value); nothing when either part is not a finite number.
std::optional<Interval> interval(const std::string& text) {
  // The split is at the first colon, so "1:2:3" fails when "2:3" is read as a number, and "8:"
  // fails on its empty second part. The order of the ends is not checked here: "12:8" returns min
  // 12 and max 8, and the callers must compare them.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) {
    const auto value = number(text);
    if (!value) return std::nullopt;
    return Interval{*value, *value};
  }
  const auto low = number(text.substr(0, colon));
  const auto high = number(text.substr(colon + 1));
  if (!low || !high) return std::nullopt;
  return Interval{*low, *high};
}

// What the options read into before they are checked.
struct Given {
  // Kept as typed, so that the readers can quote the user's own text in a refusal and tell "15"
  // from "15:15". Seed and threads are numbers already, converted by CLI11.
  std::string band, gain, beamwidth, taper, s11, cross_polar;
  std::string waveguide, ridge, flare, corrugations, max_length, max_aperture;
  std::string unit = "mm";
  std::string budget;
  std::string out = "horn.opt";
  unsigned seed = 1;
  int threads = 1;
};

// CLI11 keeps references to the fields bound here and fills them during the parse, so both given
// and options must outlive it. The two verify options write straight into options; the others pass
// through given and take effect when parse_command_line or a reader copies them over.
void add_options(CLI::App& app, Given& given, Options& options) {
  app.add_option("--band", given.band, "Band F1:F2 in GHz (required)")
      ->type_name("F1:F2")
      ->required();
  app.add_option("--gain", given.gain,
                 "Gain G dBi at the band's centre (met within 0.5 dB), or G1:G2 dBi at every "
                 "pattern frequency")
      ->type_name("G|G1:G2");
  app.add_option("--beamwidth", given.beamwidth,
                 "-10 dB beamwidth in degrees at the band's centre (met within 5 %)")
      ->type_name("DEG");
  app.add_option("--taper", given.taper,
                 "Edge taper T dB (below 0) at A degrees off axis across the band (met within "
                 "1 dB)")
      ->type_name("T@A");
  app.add_option("--s11", given.s11, "Worst S11 in the band, dB (default: as low as found)")
      ->type_name("DB");
  app.add_option("--cross-polar", given.cross_polar,
                 "Worst cross-polar peak of the 45-degree plane over the band, dB")
      ->type_name("DB");
  app.add_option("--waveguide", given.waveguide, "Input waveguide radius R or range R1:R2")
      ->type_name("R|R1:R2");
  // IsMember limits the unit to the keys of the units map, which is what lets read_bounds look it
  // up with at() without throwing; a unit added to one list must be added to the other. The empty
  // description keeps the check's own list out of the help, where the text already names the
  // units.
  app.add_option("--unit", given.unit, "Length unit of every length: mm, cm, m, in or ft")
      ->check(CLI::IsMember({"mm", "cm", "m", "in", "ft"}).description(""))
      ->type_name("UNIT")
      ->capture_default_str();
  app.add_option("--ridge", given.ridge, "Ridge thickness (default: 0.1 to 0.3 of the pitch)")
      ->type_name("T");
  app.add_option("--flare", given.flare, "Flare angle A or range A1:A2, degrees (default 5:55)")
      ->type_name("A|A1:A2");
  app.add_option("--corrugations", given.corrugations,
                 "Corrugations per wavelength N or N1:N2, whole numbers (default 5:10)")
      ->type_name("N|N1:N2");
  app.add_option("--max-length", given.max_length,
                 "Longest horn, from the input waveguide's end to the aperture")
      ->type_name("L");
  app.add_option("--max-aperture", given.max_aperture, "Largest aperture radius")->type_name("R");
  app.add_option("--budget", given.budget,
                 "Designs to evaluate, N, or seconds to search, Ns (default " +
                     std::to_string(default_budget_evaluations) + ")")
      ->type_name("N|Ns");
  app.add_option("--seed", given.seed, "Seed of the search: the same seed, the same result")
      ->capture_default_str();
  // No default is captured for the help, because the 1 in Given is a placeholder: when the option
  // is absent, parse_command_line leaves the thread count empty, which stands for one per core.
  app.add_option("--threads", given.threads,
                 "Designs evaluated side by side (default: one per "
                 "core)")
      ->check(CLI::Range(1, most_threads))
      ->type_name("N");
  app.add_flag("--verify", options.verify,
               "Also simulate the chosen design with the openEMS engine and print both solvers' "
               "figures side by side (minutes to hours)");
  // needs() makes CLI11 refuse a mesh given without --verify, where it would have no effect.
  app.add_option("--verify-mesh", options.verify_mesh,
                 "The engine's mesh for --verify (default normal; fine and extra-fine take about "
                 "2.5 and 6.5 times as long, and read the cross-polar level nearer its limit)")
      ->transform(simulation::mesh_by_name())
      ->type_name("coarse|normal|fine|extra-fine")
      ->needs("--verify");
  app.add_option("--out", given.out, "Output folder")->type_name("DIR")->capture_default_str();
  app.set_version_flag("--version", std::string("corrhorn-optimize ") + version::number);
}

// Each check returns what was wrong, or nothing.
using Fault = std::optional<std::string>;

// Fills the band in hertz, which the later readers divide by and compare against. "8:12" gives 8e9
// and 12e9 Hz, with the centre at 10e9. The fields are written before the last checks, so after a
// fault their values must not be used.
Fault read_band(const Given& given, Requirements& requirements) {
  const auto band = interval(given.band);
  const std::string expected =
      "--band " + given.band + ": expected F1:F2 in GHz, finite, with 0 < F1 < F2";
  // interval accepts a single value as a range of no width, so the colon is looked for as well.
  if (!band || given.band.find(':') == std::string::npos) return expected;
  requirements.band_min_hz = band->min * 1e9;
  requirements.band_max_hz = band->max * 1e9;
  // The upper edge is tested again in hertz because the scaling can overflow: 1e300 GHz is a
  // finite number, but 1e309 Hz is not.
  if (!(band->min > 0) || !(band->max > band->min) || !std::isfinite(requirements.band_max_hz))
    return expected;
  return std::nullopt;
}

// Sets r.beam together with the figures that belong to it; without a target option, beam stays
// none. Presence is judged by the option's count and not by its text, so an option given with an
// empty value is still checked and refused.
Fault read_beam(const CLI::App& app, const Given& given, Requirements& r) {
  int targets = 0;
  for (const char* name : {"--gain", "--beamwidth", "--taper"}) targets += app.count(name) > 0;
  if (targets > 1) return "--gain, --beamwidth and --taper: give one beam target at most";
  const double least = least_horn_gain_dbi();
  if (app.count("--gain") > 0) {
    const auto gain = interval(given.gain);
    if (!gain || !(gain->max >= gain->min))
      return "--gain " + given.gain + ": expected G or G1:G2 in dBi, finite, G1 <= G2";
    // Only the upper end is compared with the smallest tabulated gain. A range that starts below
    // it passes as long as its top reaches it, since part of the range can still be met.
    if (gain->max < least)
      return "--gain " + given.gain + ": below the " + number_text::fixed(least, 2) +
             " dBi that the smallest horn of corrhorn's gain tables gives";
    // The colon alone decides the kind of target. "15" is a gain at the band's centre, met within
    // the tolerance, while "15:15" is a range of no width that applies at every pattern frequency.
    const bool range = given.gain.find(':') != std::string::npos;
    r.beam = range ? BeamTarget::gain_range : BeamTarget::gain;
    r.gain_dbi = gain->min;
    r.gain_min_dbi = gain->min;
    r.gain_max_dbi = gain->max;
  }
  if (app.count("--beamwidth") > 0) {
    const auto width = number(given.beamwidth);
    if (!width || !(*width > 0 && *width < 180))
      return "--beamwidth " + given.beamwidth + ": expected degrees above 0 and below 180";
    r.beam = BeamTarget::beamwidth;
    r.beamwidth_deg = *width;
  }
  if (app.count("--taper") > 0) {
    const std::size_t at = given.taper.find('@');
    const std::string expected = "--taper " + given.taper +
                                 ": expected T@A, a taper T in dB below 0 at A degrees, 0 < A < 90";
    if (at == std::string::npos) return expected;
    // "-12@30" splits into a taper of -12 dB and an angle of 30 degrees. A second @ would fall
    // into the angle's text and make that number fail.
    const auto taper = number(given.taper.substr(0, at));
    const auto angle = number(given.taper.substr(at + 1));
    if (!taper || !angle || !(*taper < 0) || !(*angle > 0 && *angle < 90)) return expected;
    r.beam = BeamTarget::taper;
    r.taper_db = *taper;
    r.taper_angle_deg = *angle;
  }
  return std::nullopt;
}

// A level in dB below 0.
Fault read_level(const CLI::App& app, const char* name, const std::string& text,
                 std::optional<double>& level) {
  // An absent option leaves the level empty, which the rest of the program reads as no
  // requirement. A given level must be strictly negative: "-20" passes, "0" does not.
  if (app.count(name) == 0) return std::nullopt;
  const auto value = number(text);
  if (!value || !(*value < 0)) return std::string(name) + " " + text + ": expected dB below 0";
  level = *value;
  return std::nullopt;
}

// Like read_level, but for a length above 0. The value is stored in the user's unit without
// conversion, and an absent option leaves it empty.
Fault read_positive(const CLI::App& app, const char* name, const std::string& text,
                    std::optional<double>& length) {
  if (app.count(name) == 0) return std::nullopt;
  const auto value = number(text);
  if (!value || !(*value > 0))
    return std::string(name) + " " + text + ": expected a length above 0";
  length = *value;
  return std::nullopt;
}

// A range given as A or A1:A2 within [low, high] (open ends where `open`), else the default.
Fault read_range(const CLI::App& app, const char* name, const std::string& text, Interval fallback,
                 double low, double high, const std::string& accepted, Interval& range) {
  // The fallback goes in first, so an absent option leaves a usable range; a given one replaces
  // both ends. Low and high are themselves excluded: with 0 and 90 for the flare, "0:30" is
  // refused and "5:89.9" is accepted.
  range = fallback;
  if (app.count(name) == 0) return std::nullopt;
  const auto given = interval(text);
  if (!given || !(given->min <= given->max) || !(given->min > low) || !(given->max < high))
    return std::string(name) + " " + text + ": " + accepted;
  range = *given;
  return std::nullopt;
}

// Radius (metres) at which the TE11 or TM01 mode is cut off at this frequency.
double cutoff_radius_m(double root, double hz) {
  // Solves k a = root for the radius a, with k = 2 pi f / c. For the TM01 root at 10 GHz this
  // gives about 0.01147 m, or 11.47 mm. Halving the frequency doubles the radius.
  return root * physics::speed_of_light / (2 * physics::pi * hz);
}

// Needs a valid band in options.requirements, since it divides by the band's edges and centre. The
// unit is settled first because the radii below are converted with it, and the waveguide comes
// before the aperture because the aperture limit is compared with the waveguide's smallest radius.
Fault read_bounds(const CLI::App& app, const Given& given, Options& options) {
  Bounds& b = options.bounds;
  const Requirements& r = options.requirements;
  b.unit_choice = units.at(given.unit);
  const double metres = design::length_unit(b.unit_choice).metres;
  b.frequency_ghz = {r.band_min_hz / 1e9, r.band_max_hz / 1e9};

  // Free: the band's lower edge propagates (with the simulation's margin above cutoff) and the
  // input stays single-mode at the band's centre.
  const Interval free_waveguide{
      simulation::cutoff_margin * cutoff_radius_m(physics::te11_root, r.band_min_hz) / metres,
      cutoff_radius_m(tm01_root, r.centre_hz()) / metres};
  // A radius given by the user replaces the single-mode range entirely and needs only to be above
  // 0 here; the cutoff check further down still applies to it.
  if (Fault fault = read_range(app, "--waveguide", given.waveguide, free_waveguide, 0,
                               std::numeric_limits<double>::infinity(),
                               "expected R or R1:R2 above 0, R1 <= R2", b.waveguide_radius))
    return fault;
  // The free range closes up when the band is wide, because its lower end follows the lower band
  // edge and its upper end the centre. With the TE11 root at about 1.841, it is empty once centre
  // over lower edge reaches about 1.306 divided by the cutoff margin.
  if (app.count("--waveguide") == 0 && !(b.waveguide_radius.min < b.waveguide_radius.max))
    return "--band " + given.band +
           ": no single-mode input waveguide carries the whole band; give --waveguide";
  // The widest radius allowed has the lowest cutoff, so if even that one fails, the whole range
  // does. For a radius of 12 mm the cutoff is about 7.32 GHz.
  const double top_cutoff_hz = physics::te11_root * physics::speed_of_light /
                               (2 * physics::pi * b.waveguide_radius.max * metres);
  // The cutoff with its margin has to lie below the band's upper edge, not its lower one. A
  // waveguide that carries part of the band is therefore accepted, and narrower radii within the
  // range may still cut off more of it.
  if (!(top_cutoff_hz * simulation::cutoff_margin < r.band_max_hz))
    return "--waveguide " + given.waveguide + ": its TE11 cutoff " +
           number_text::ghz(top_cutoff_hz) + " GHz leaves nothing of the band " +
           number_text::ghz(r.band_min_hz) + " to " + number_text::ghz(r.band_max_hz) + " GHz";

  std::optional<double> ridge;
  if (Fault fault = read_positive(app, "--ridge", given.ridge, ridge)) return fault;
  b.ridge = ridge;
  b.ridge_fraction = default_ridge_fraction;
  if (Fault fault = read_range(app, "--flare", given.flare, default_flare_deg, 0, 90,
                               "expected degrees A or A1:A2, 0 < A1 <= A2 < 90", b.flare_deg))
    return fault;
  // The upper limit is excluded by read_range, hence the + 1 that lets 40 itself through. It also
  // lets 40.5 through, which the whole-number test below then refuses.
  if (Fault fault = read_range(
          app, "--corrugations", given.corrugations, default_corrugations, 0, most_corrugations + 1,
          "expected whole numbers N or N1:N2, 1 <= N1 <= N2 <= 40", b.corrugations))
    return fault;
  if (b.corrugations.min != std::floor(b.corrugations.min) ||
      b.corrugations.max != std::floor(b.corrugations.max))
    return "--corrugations " + given.corrugations + ": expected whole numbers";

  // The same object as r, but writable: the two limits are stored among the requirements, while r
  // only reads the band.
  Requirements& limits = options.requirements;
  if (Fault fault = read_positive(app, "--max-length", given.max_length, limits.max_length))
    return fault;
  if (Fault fault = read_positive(app, "--max-aperture", given.max_aperture, limits.max_aperture))
    return fault;
  b.aperture_wl = default_aperture_wl;
  if (limits.max_aperture) {
    // The aperture in wavelengths of the highest design frequency: the largest it can be.
    const double widest_wl =
        *limits.max_aperture * metres * r.band_max_hz / physics::speed_of_light;
    // The aperture has to be wider than the narrowest waveguide allowed, both being in the user's
    // unit, and wide enough in wavelengths to carry the HE11 mode at the highest frequency.
    if (!(widest_wl > he11_cutoff_wavelengths) || !(*limits.max_aperture > b.waveguide_radius.min))
      return "--max-aperture " + given.max_aperture +
             ": leaves no aperture above the HE11 cutoff (0.383 wavelengths) and the waveguide";
    // With a band up to 12 GHz, a 50 mm limit is about 2.0 wavelengths and the range becomes 0.6
    // to 2.0. A 14 mm limit is about 0.56, below the default minimum, so the minimum must come
    // down too or the range would be inverted; both ends are then 0.56.
    b.aperture_wl.max = std::min(b.aperture_wl.max, widest_wl);
    b.aperture_wl.min = std::min(b.aperture_wl.min, b.aperture_wl.max);
  }
  return std::nullopt;
}

// Sets one of the two budget fields and leaves the other empty; after a fault neither has been
// set.
Fault read_budget(const Given& given, Budget& budget) {
  const std::string expected = "--budget " + given.budget + ": expected N designs (" +
                               std::to_string(least_budget) + " to " +
                               std::to_string(most_budget_evaluations) + ") or Ns seconds above 0";
  if (given.budget.empty()) {
    budget.evaluations = default_budget_evaluations;
    return std::nullopt;
  }
  // A trailing s marks seconds, which may be fractional: "600s" is ten minutes. A lone "s" leaves
  // an empty text, which number refuses.
  if (given.budget.back() == 's') {
    const auto seconds = number(given.budget.substr(0, given.budget.size() - 1));
    if (!seconds || !(*seconds > 0 && *seconds <= most_budget_seconds)) return expected;
    budget.seconds = *seconds;
    return std::nullopt;
  }
  // Read as a floating-point number and then required to be whole, so "1e3" counts as 1000 and
  // "160.5" is refused. The range test comes before the cast, which keeps the value within what an
  // int holds.
  const auto count = number(given.budget);
  if (!count || *count != std::floor(*count) || *count < least_budget ||
      *count > most_budget_evaluations)
    return expected;
  budget.evaluations = static_cast<int>(*count);
  return std::nullopt;
}

}  // namespace

// Takes the first gain of each table as that table's smallest, so it relies on the tables listing
// their gains in rising order.
double least_horn_gain_dbi() {
  double least = std::numeric_limits<double>::infinity();
  for (const gainmodel::GainTable& table : gainmodel::gain_tables)
    least = std::min(least, static_cast<double>(table.gain[0]));
  return least;
}

CommandLine parse_command_line(int argc, const char* const* argv) {
  CLI::App app{
      "Searches corrhorn's answers for the horn that best meets an engineer's requirements, "
      "each candidate designed as corrhorn designs it and solved by mode matching.",
      "corrhorn-optimize"};
  CommandLine command;
  Options& options = command.options;
  // Copied before parsing, exactly as given and without the program's name.
  for (int n = 1; n < argc; ++n) options.arguments.emplace_back(argv[n]);
  Given given;
  add_options(app, given, options);
  // Returns a copy of command with the options as far as they were filled; the caller should look
  // at status before using them.
  const auto wrong = [&command](std::string text) {
    command.status = CommandLineStatus::wrong;
    command.text = std::move(text);
    return command;
  };
  // Help, version and CLI11's own errors leave here with empty options, before a value is checked.
  if (simulation::ParsedArguments parsed = simulation::parse_arguments(app, argc, argv);
      parsed.status != CommandLineStatus::ok)
    return {parsed.status, std::move(parsed.text), {}};
  Requirements& r = options.requirements;
  // The braced list runs all four readers from left to right before the loop looks at the first
  // result. None of them may therefore depend on another having succeeded; the loop then reports
  // the earliest fault in list order.
  for (Fault fault : {read_band(given, r), read_beam(app, given, r),
                      read_level(app, "--s11", given.s11, r.s11_db),
                      read_level(app, "--cross-polar", given.cross_polar, r.cross_polar_db)})
    if (fault) return wrong(*fault);
  // The length and aperture limits do not count as requirements here: they bound the horn but give
  // the search nothing to aim for.
  if (r.beam == BeamTarget::none && !r.s11_db && !r.cross_polar_db)
    return wrong("no requirement: give --gain, --beamwidth, --taper, --s11 or --cross-polar");
  if (Fault fault = read_bounds(app, given, options)) return wrong(*fault);
  if (Fault fault = read_budget(given, options.budget)) return wrong(*fault);
  options.seed = given.seed;
  // Copied only when the user gave it, so that the placeholder in Given is not taken for a request
  // to run on one thread.
  if (app.count("--threads") > 0) options.threads = given.threads;
  if (given.out.empty()) return wrong("--out: expected a folder");
  options.folder = given.out;
  return command;
}

}  // namespace optimize
