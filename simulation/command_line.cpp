/*
 * Turns argv into a CommandLine: a status, a text to print and the Options for a run.
 * parse_command_line binds CLI11's options to fields of Options and Given, and parse_arguments
 * turns CLI11's exceptions into a status. After that come the checks on how options combine, then
 * those on values CLI11 did not check, and the first fault ends the work. Given holds what still
 * needs a check, a conversion or a test of whether it was given. The mesh and grid tables serve
 * both directions: by_name reads a name into an enum, name_in finds the name of a value.
 */
#include "simulation/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <sstream>

#include "common/number_text/number_text.h"
#include "common/version/version.h"
#include "simulation/modes_solution.h"
#include "solvers/feed/feed.h"

namespace simulation {

namespace {

// "F1:F2" in GHz, both numbers whole.
std::optional<std::pair<double, double>> parse_band_text(const std::string& text) {
  // The split is at the first colon, so in "8:12:14" the second part is "12:14", which the
  // whole-number test below refuses.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  double values[2];
  const std::string parts[2] = {text.substr(0, colon), text.substr(colon + 1)};
  for (int n = 0; n < 2; ++n) {
    const char* end = parts[n].data() + parts[n].size();
    // from_chars ignores the locale, skips no blanks and takes no leading plus sign, so "8: 12"
    // and "+8:12" are refused. It does read "inf" and "nan"; band_fault turns those away.
    const auto [stop, ec] = std::from_chars(parts[n].data(), end, values[n]);
    if (ec != std::errc() || stop != end || parts[n].empty()) return std::nullopt;
  }
  // GHz to Hz: "8:12" gives 8e9 and 12e9. A large enough number overflows to infinity here, which
  // is why band_fault looks at the values in hertz.
  return std::pair{values[0] * 1e9, values[1] * 1e9};
}

// A frequency the solvers can take: finite in hertz too (1e308 GHz is not).
bool usable_hz(double hz) { return std::isfinite(hz) && hz > 0; }

// Infinite, absurd or reversed numbers are refused here, before any work: an infinite band top
// would never end the mode count, and a huge one would size a mesh beyond any memory.
std::optional<std::string> band_fault(const std::string& text,
                                      const std::optional<std::pair<double, double>>& band_hz) {
  // An empty band here means the text could not be read as two numbers; the caller asks only when
  // there was a text to read.
  if (!band_hz) return "--band " + text + ": expected F1:F2 in GHz";
  const auto [low, high] = *band_hz;
  // Equal edges are refused too: "10:10" fails high > low, since a band needs some width.
  if (!usable_hz(low) || !usable_hz(high) || !(high > low))
    return "--band " + text + ": expected F1:F2 in GHz, finite, with 0 < F1 < F2";
  return std::nullopt;
}

// Each pattern frequency writes files of its own and costs a far-field transform.
constexpr std::size_t most_pattern_frequencies = 100;

// Checks the count and then each value, and reports the first bad one. An empty list passes and
// leaves the default frequencies in force. Whether a frequency lies inside the band is not tested
// here; solve_modes can still refuse it for that.
std::optional<std::string> frequency_fault(const std::vector<double>& ghz) {
  if (ghz.size() > most_pattern_frequencies)
    return "--freq: " + std::to_string(ghz.size()) + " pattern frequencies, at most " +
           std::to_string(most_pattern_frequencies);
  for (double f : ghz)
    if (!usable_hz(f * 1e9)) {
      std::ostringstream text;
      text << "--freq " << f << ": expected finite positive frequencies in GHz";
      return text.str();
    }
  return std::nullopt;
}

// Each solver's own options, refused with the other rather than passed over.
constexpr const char* engine_only[] = {"--mesh",      "--grid", "--full",
                                       "--timesteps", "--keep", "--dry-run"};
// combination_fault hands these names to app.count, which throws for a name the application does
// not know, so each entry in both lists must match an option in add_options.
constexpr const char* modes_only[] = {"--aperture", "--outside", "--s11-tolerance"};
// A coarser fit would hide S11's ripple in the band's charts.
constexpr double loosest_s11_tolerance = 0.01;

// The engine counts its time steps in an unsigned 32-bit integer.
constexpr std::uint64_t engine_most_timesteps = std::numeric_limits<std::uint32_t>::max();
// More threads than any machine here has cores would only share them.
constexpr int most_threads = 1024;
constexpr int most_points = 100000;

// by_name's validators keep a reference to their table, so the tables live at namespace scope and
// outlast every CLI::App. name_in searches them by value, so two names for one value would make
// the first in alphabetical order the one reported.
const std::map<std::string, fullwave::MeshQuality> meshes{
    {"coarse", fullwave::MeshQuality::coarse},
    {"normal", fullwave::MeshQuality::normal},
    {"fine", fullwave::MeshQuality::fine},
    {"extra-fine", fullwave::MeshQuality::extra_fine}};
const std::map<std::string, fullwave::Grid> grids{{"cylindrical", fullwave::Grid::cylindrical},
                                                  {"cartesian", fullwave::Grid::cartesian}};

// A value by its name, in any case, as the number CLI11 reads into the option's enum; any other
// name is refused with the names it may be.
template <typename Value>
CLI::Validator by_name(const std::map<std::string, Value>& names) {
  // The validator rewrites the text in place and returns an empty string for success, or the
  // complaint. With --mesh, "Fine" becomes "fine", is found, and is replaced by the number of
  // MeshQuality::fine, which CLI11 then converts to the enum. A number typed by the user is not a
  // name in the table and is refused.
  return CLI::Validator(
      [&names](std::string& text) {
        // A copy is lowered so that the complaint can quote the text as typed. The cast to
        // unsigned char matters because tolower is undefined for negative values other than EOF.
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (const auto found = names.find(lower); found != names.end()) {
          text = std::to_string(static_cast<int>(found->second));
          return std::string();
        }
        std::string known;
        // The map is ordered, so the names come out alphabetically: for the meshes "coarse,
        // extra-fine, fine, normal".
        for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + name;
        return text + " is not one of " + known;
      },
      "");
}
// ApertureReflection also has none, which aperture_load_name can name, but it is left out here and
// so cannot be asked for with --aperture.
const std::map<std::string, modes::ApertureReflection> apertures{
    {"free-space", modes::ApertureReflection::free_space},
    {"flanged", modes::ApertureReflection::flanged}};

// What the options read into before they are checked together.
struct Given {
  // These starting values do not show whether an option was given. parse_command_line asks
  // app.count for that, because a value such as a tolerance of 0 is a legitimate request.
  double s11_tolerance = 0;
  double half_angle_deg = 0;
  double f_over_d = 0;
  std::string solver = "fdtd";
  int points = default_modes_points;
  std::string band_text;
  std::string out_dir;
  int threads = default_engine_threads;
};

// CLI11 keeps references to the bound fields and writes them during the parse, so options and
// given must outlive app's parse. A new option for one solver only also belongs in engine_only or
// modes_only, or the other solver would silently ignore it.
void add_options(CLI::App& app, Options& options, Given& given) {
  app.add_option("geometry-file", options.input, "Geometry file written by corrhorn")->required();
  // IsMember compares exactly, so "FDTD" is refused although --mesh takes its names in any case.
  // Later code relies on the solver being one of these two strings.
  app.add_option("--solver", given.solver,
                 "fdtd: the openEMS engine, minutes to hours; modes: mode matching, under a "
                 "second for a horn of a few sections")
      ->check(CLI::IsMember({"fdtd", "modes"}).description(""))
      ->type_name("fdtd|modes")
      ->capture_default_str();
  // Two is the least because both band edges are samples.
  app.add_option("--points", given.points,
                 "S11 samples across the band, both edges included (default: 201 with modes; "
                 "61 with fdtd, which adds the design and pattern frequencies)")
      ->check(CLI::Range(2, most_points))
      ->type_name("N");
  app.add_option("--band", given.band_text, "Band F1:F2 in GHz (default: design frequency +-15 %)")
      ->type_name("F1:F2");
  // The delimiter lets one argument carry several values: "--freq 8,10,12" gives three entries.
  app.add_option("--freq", options.pattern_ghz,
                 "Pattern frequencies in GHz (default: the design frequency and the band edges)")
      ->delimiter(',')
      ->type_name("F[,F...]");
  app.add_option("--aperture", options.aperture,
                 "The aperture's reflection (modes only): flanged, the modes coupled through the "
                 "half space before a metal plane; free-space, each mode meeting free space's "
                 "impedance on its own (default: " +
                     aperture_load_name(default_aperture_load) + ")")
      ->transform(by_name(apertures))
      ->type_name("free-space|flanged");
  app.add_flag("--outside", options.outside,
               "The patterns with the currents the aperture drives on the horn's outside and rim, "
               "by the moment method (modes only; a tenth of a second to a few seconds more a "
               "pattern frequency)");
  // No range check is attached here; parse_command_line checks the value, with a message that
  // explains what 0 means.
  app.add_option("--s11-tolerance", given.s11_tolerance,
                 "S11 solved at some of the points and fitted between them, checked against "
                 "newly solved points to this, linear (modes only; default 1e-4; 0 solves every "
                 "point)")
      ->type_name("T");
  app.add_option("--half-angle", given.half_angle_deg,
                 "Half-angle in degrees of the reflector the horn feeds: its spillover, "
                 "illumination, phase and polarisation efficiencies and edge taper")
      ->type_name("DEG");
  // This must come after --half-angle is added, since excludes looks the other option up by name
  // and throws if it is missing. Both options end up in options.half_angle_deg, so accepting the
  // two together would let one overwrite the other.
  app.add_option("--f-over-d", given.f_over_d,
                 "The reflector's focal length over diameter, for its half-angle")
      ->type_name("F/D")
      ->excludes("--half-angle");
  // The engine's own options.
  app.add_option("--mesh", options.mesh, "Mesh density (fdtd only)")
      ->transform(by_name(meshes))
      ->type_name("coarse|normal|fine|extra-fine");
  app.add_option("--grid", options.grid,
                 "cylindrical: every face of the horn on a mesh line; cartesian: the round walls "
                 "staircased (fdtd only)")
      ->transform(by_name(grids))
      ->type_name("cylindrical|cartesian");
  app.add_flag("--full", options.full,
               "Simulate the whole horn, without the two symmetry planes (fdtd with --grid "
               "cartesian only)");
  app.add_option("--out", given.out_dir, "Output folder (default: <file>.sim beside the file)")
      ->type_name("DIR");
  app.add_option("--threads", given.threads,
                 "Threads: the engine's (default 2), or with modes the frequencies solved side by "
                 "side (default: one per core)")
      ->check(CLI::Range(1, most_threads))
      ->type_name("N");
  // The range starts at 1 because 0 in Options::timesteps already means that the count is derived
  // from the model's size.
  app.add_option("--timesteps", options.timesteps,
                 "Time steps of the run (fdtd only; default: derived from the model's size)")
      ->check(CLI::Range(std::uint64_t{1}, engine_most_timesteps))
      ->type_name("N");
  app.add_flag("--keep", options.keep, "Keep the engine's field dumps (fdtd only)");
  app.add_flag("--dry-run", options.dry_run,
               "Write the model and print its size, then stop (fdtd only)");
  app.set_version_flag("--version", std::string("corrhorn-simulate ") + version::number);
}

// The options checked together, once each has been read.
std::optional<std::string> combination_fault(const CLI::App& app, const Options& options,
                                             const std::string& solver) {
  // Finds the first name in the list's order, not the command line's, that was given. It tests
  // presence, not value, so "--mesh normal" with modes is refused even though normal is the
  // default.
  const auto first_given = [&app](const auto& names) -> const char* {
    for (const char* name : names)
      if (app.count(name) > 0) return name;
    return nullptr;
  };
  if (solver == "modes")
    if (const char* name = first_given(engine_only))
      return std::string(name) + " applies to --solver fdtd only";
  // With modes, --full has already been refused above, so this concerns fdtd. The grid defaults to
  // cylindrical, so --full alone is refused as well.
  if (options.full && options.grid != fullwave::Grid::cartesian)
    return "--full applies to --grid cartesian only";
  if (solver == "fdtd")
    if (const char* name = first_given(modes_only))
      return std::string(name) + " applies to --solver modes only";
  return std::nullopt;
}

}  // namespace

namespace {

template <typename Value>
std::string name_in(const std::map<std::string, Value>& names, Value value) {
  for (const auto& [name, named] : names)
    if (named == value) return name;
  // A value outside the table gives an empty name rather than an error.
  return "";
}

}  // namespace

std::string mesh_name(fullwave::MeshQuality mesh) { return name_in(meshes, mesh); }
CLI::Validator mesh_by_name() { return by_name(meshes); }
std::string grid_name(fullwave::Grid grid) { return name_in(grids, grid); }

ParsedArguments parse_arguments(CLI::App& app, int argc, const char* const* argv) {
  try {
    // CLI11 reports help and version requests as exceptions too, and their classes derive from
    // ParseError. Their handlers must stay ahead of the ParseError one, or a request for help
    // would come back as wrong.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {CommandLineStatus::answered, app.help()};
  } catch (const CLI::CallForAllHelp&) {
    return {CommandLineStatus::answered, app.help("", CLI::AppFormatMode::All)};
  } catch (const CLI::CallForVersion& version) {
    return {CommandLineStatus::answered, std::string(version.what()) + '\n'};
  } catch (const CLI::ParseError& error) {
    return {CommandLineStatus::wrong,
            std::string(error.what()) + "\nRun with --help for more information."};
  }
  return {};
}

CommandLine parse_command_line(int argc, const char* const* argv) {
  CLI::App app{
      "Simulates the horn of a geometry file written by corrhorn with the openEMS engine, or "
      "solves it by mode matching: S11 across the band and the radiation pattern.",
      "corrhorn-simulate"};
  CommandLine command;
  Options& options = command.options;
  // Options gives aperture no initial value, so the default has to be in place before the parse,
  // which overwrites it only when --aperture is given.
  options.aperture = default_aperture_load;
  // Recorded before the parse, so the run's record holds the arguments as typed, not the numbers
  // by_name makes of names.
  for (int n = 1; n < argc; ++n) options.arguments.emplace_back(argv[n]);
  Given given;
  add_options(app, options, given);
  const auto wrong = [&command](std::string text) {
    command.status = CommandLineStatus::wrong;
    command.text = std::move(text);
    return command;
  };
  // For help, a version or a parse error the options go back empty, since nothing after the parse
  // has been checked.
  if (ParsedArguments parsed = parse_arguments(app, argc, argv);
      parsed.status != CommandLineStatus::ok)
    return {parsed.status, std::move(parsed.text), {}};
  if (const auto fault = combination_fault(app, options, given.solver)) return wrong(*fault);
  if (!given.band_text.empty()) {
    options.band_hz = parse_band_text(given.band_text);
    if (const auto fault = band_fault(given.band_text, options.band_hz)) return wrong(*fault);
  }
  if (const auto fault = frequency_fault(options.pattern_ghz)) return wrong(*fault);
  if (app.count("--s11-tolerance") > 0) {
    // Written as a negated range so that NaN, which fails every comparison, is refused. 0 and 0.01
    // pass, 0.02 does not.
    if (!(given.s11_tolerance >= 0 && given.s11_tolerance <= loosest_s11_tolerance))
      return wrong("--s11-tolerance " + number_text::round_trip(given.s11_tolerance) +
                   ": expected 0 to " + number_text::round_trip(loosest_s11_tolerance) +
                   " (0 solves every point)");
    options.s11_tolerance = given.s11_tolerance;
  }
  if (app.count("--half-angle") > 0) {
    if (!(given.half_angle_deg > 0 && given.half_angle_deg < 180))
      return wrong("--half-angle " + number_text::round_trip(given.half_angle_deg) +
                   ": expected degrees above 0 and below 180");
    options.half_angle_deg = given.half_angle_deg;
  }
  if (app.count("--f-over-d") > 0) {
    // Past about 1e15 or below 1e-15 the half-angle rounds to 0 or 180 degrees.
    const double half_angle_deg = feed::half_angle_of(given.f_over_d) * 180 / std::numbers::pi;
    // The angle is worked out before its input is checked, so both are tested here; a NaN in
    // either fails the comparisons and is refused.
    if (!(given.f_over_d > 0 && std::isfinite(given.f_over_d) && half_angle_deg > 0 &&
          half_angle_deg < 180))
      return wrong("--f-over-d " + number_text::round_trip(given.f_over_d) +
                   ": expected a finite number above 0 that gives a half-angle above 0 and "
                   "below 180 degrees");
    options.half_angle_deg = half_angle_deg;
  }
  options.modes = given.solver == "modes";
  // Points and threads stay empty unless given, because their defaults differ by solver: 201
  // points with modes and 61 with fdtd, for example.
  if (app.count("--points") > 0) options.points = given.points;
  if (app.count("--threads") > 0) options.threads = given.threads;
  // Only the last extension is replaced: "horns/a.txt" gives the folder "horns/a.sim", beside the
  // file.
  options.folder = given.out_dir.empty()
                       ? std::filesystem::path(options.input).replace_extension(".sim")
                       : std::filesystem::path(given.out_dir);
  return command;
}

}  // namespace simulation
