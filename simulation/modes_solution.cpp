// The horn solved by mode matching: the same S11 points and pattern figures as an engine run.
#include "simulation/modes_solution.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "common/number_text/number_text.h"
#include "solvers/body_to_modes/body_to_modes.h"
#include "solvers/modes/analysis.h"

namespace simulation {

namespace {

// What check_horn finds wrong, with the region it names: the input waveguide is bore 0,
// section N's bore is bore N and its slot is slot N - 1.
std::string fault_text(const modes::HornCheck& check) {
  // The index counts bores for bore faults and slots for slot faults. With at = 3, a bore fault
  // names section 3's bore, but a slot fault names section 4's slot. Both names are built and the
  // switch uses the one that fits.
  const std::string bore = check.at == 0 ? std::string("the input waveguide")
                                         : "section " + std::to_string(check.at) + "'s bore";
  const std::string slot = "section " + std::to_string(check.at + 1) + "'s slot";
  switch (check.fault) {
    case modes::Fault::none: return "no fault";
    case modes::Fault::no_bore: return "it has no input waveguide";
    case modes::Fault::slot_count: return "its slots and bores do not pair up";
    case modes::Fault::bore_radius: return bore + " has no positive radius";
    case modes::Fault::bore_length: return bore + " has a negative length";
    case modes::Fault::slot_radii: return slot + " does not lie between the bores it joins";
    case modes::Fault::slot_depth: return slot + " has a negative depth";
    case modes::Fault::mode_count: return "the widest bore keeps no mode";
  }
  // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
  // when a new fault lacks a text.
  return "unknown fault";
}

// The aperture's field closed by metal, with the currents it drives on the horn's outside and
// rim; the outline cut into pieces of a tenth of a wavelength, below which the patterns move by
// hundredths of a dB.
modes::Radiator outside_radiator(const body::HornBody& horn) {
  // The returned function holds a reference to the horn, so it must not be called after the horn
  // is gone; solve_modes uses it only within its own call. It expects at least one set of waves,
  // all at the same frequency, because k is taken from the first and used for all.
  return [&horn](const std::vector<modes::ApertureWaves>& waves, const std::vector<double>& theta) {
    const double k = waves.front().k, wavelength = 2.0 * std::numbers::pi / k;
    // The outline is cut again on each call because the piece length follows the frequency: a 30
    // mm wavelength gives pieces of 3 mm.
    const auto curve = body_to_modes::outside_curve(horn, 0.1 * wavelength);
    std::vector<moment_method::ApertureField> fields;
    for (const modes::ApertureWaves& w : waves)
      fields.push_back(moment_method::aperture_field(w, 0.0));
    // All fields go into one solve, as they share the outline and k. The solutions are matched to
    // waves and fields by index below.
    const std::vector<moment_method::Solution> solutions = moment_method::solve(curve, k, fields);
    std::vector<modes::Radiation> radiations(waves.size());
    for (std::size_t i = 0; i < waves.size(); ++i) {
      modes::Radiation& radiation = radiations[i];
      radiation.solved = solutions[i].status == moment_method::Status::ok;
      // A failed solution leaves its entry marked unsolved, with field and power untouched, and
      // the remaining ones are still worked out.
      if (!radiation.solved) continue;
      radiation.field = moment_method::far_field(solutions[i].currents, fields[i], theta);
      radiation.power = moment_method::radiated_power(solutions[i].currents, fields[i]);
    }
    return radiations;
  };
}

// Bytes in a GiB, as a double so that the division keeps its fraction: 1610612736 bytes read as
// 1.5 GiB.
constexpr double gib = 1024.0 * 1024 * 1024;

// A solved pattern as both solvers report it.
SimulatedPattern simulated_pattern(const modes::PatternResult& solved) {
  SimulatedPattern simulated;
  simulated.figures = solved.figures;
  // S11 is an amplitude, hence the factor 20: a magnitude of 0.1 gives -20 dB, and exactly 0 gives
  // minus infinity.
  simulated.s11_db = 20 * std::log10(std::abs(solved.s11));
  feed::RevolutionPattern& field = simulated.far_field;
  field.frequency_hz = solved.figures.frequency_hz;
  field.theta_rad = solved.field.theta;
  // The E-plane cut becomes A and the H-plane cut B, the two functions write_far_field expands
  // over phi. That code indexes a and b by the position in theta_rad, so there must be one sample
  // for each angle, in the same order.
  for (const modes::FarFieldSample& sample : solved.field.samples) {
    field.a.push_back(sample.e_plane);
    field.b.push_back(sample.h_plane);
  }
  return simulated;
}

// `count` frequencies evenly spaced across the band, both edges included.
std::vector<double> spread_across(double low_hz, double high_hz, int count) {
  // A band of 8 to 12 GHz with a count of 5 gives 8, 9, 10, 11 and 12 GHz. A count of 1 would give
  // the top edge alone, without dividing by zero; solve_modes calls this only from 2 up.
  std::vector<double> frequencies;
  // The top edge as given: the sum could round past it, outside the band.
  for (int n = 0; n < count; ++n)
    frequencies.push_back(n + 1 == count ? high_hz : low_hz + (high_hz - low_hz) * n / (count - 1));
  return frequencies;
}

// Puts a sweep's status into words for the user, with the numbers that led to it. A successful
// sweep gives an empty text.
std::string refusal(const modes::SweepResult& result, const modes::Horn& horn,
                    const ModesRequest& request) {
  // Six decimals of a GHz show the edges to the kilohertz.
  const std::string band = number_text::fixed(request.band_min_hz / 1e9, 6) + " GHz to " +
                           number_text::fixed(request.band_max_hz / 1e9, 6) + " GHz";
  switch (result.status) {
    case modes::SweepStatus::ok: return {};
    case modes::SweepStatus::horn_fault:
      return "the horn cannot be solved by mode matching: " +
             fault_text(result.convergence.horn_model.check);
    case modes::SweepStatus::bad_band: return "band " + band;
    case modes::SweepStatus::bad_points: return "fewer than 2 frequencies asked for";
    case modes::SweepStatus::bad_step: return "the pattern's angle step is out of range";
    case modes::SweepStatus::below_cutoff:
      return "band " + band + " reaches the TE11 cutoff of the input waveguide";
    case modes::SweepStatus::too_many_modes:
      return "at " + number_text::significant(request.band_max_hz / 1e9, 6) +
             " GHz the widest bore carries at least " +
             number_text::significant(modes::fewest_propagating_modes(horn, request.band_max_hz),
                                      3) +
             " propagating modes, more than the " +
             std::to_string(modes::ConvergenceSettings{}.most) +
             " the mode-matching solution holds";
    case modes::SweepStatus::pattern_outside:
      // The sweep's status does not say which frequency was at fault, so the first one outside the
      // band is looked for again. The band's edges count as inside, and the negated test also
      // catches NaN. The general text below serves when none is found.
      for (double f : request.pattern_frequencies_hz)
        if (!(f >= request.band_min_hz && f <= request.band_max_hz))
          return "pattern frequency " + number_text::fixed(f / 1e9, 6) + " GHz outside the band";
      return "a pattern frequency outside the band";
    case modes::SweepStatus::not_radiated:
      return "the currents on the horn's outside could not be solved";
    case modes::SweepStatus::too_large:
      return "the mode-matching solution needs about " +
             number_text::fixed(result.memory_bytes / gib, 1) + " GiB for " +
             std::to_string(result.convergence.modes_in_widest_bore) +
             " modes in the widest bore over " + std::to_string(horn.slots.size()) +
             " junctions, more than the " +
             number_text::fixed(modes::machine_memory_bytes / gib, 1) + " GiB of this machine";
  }
  return "unknown refusal";
}

}  // namespace

// These spellings match the names --aperture accepts, and the option's help uses them to state its
// default, so the two must be kept alike.
std::string aperture_load_name(modes::ApertureReflection load) {
  switch (load) {
    case modes::ApertureReflection::none: return "none";
    case modes::ApertureReflection::free_space: return "free-space";
    case modes::ApertureReflection::flanged: return "flanged";
  }
  return "unknown";
}

// Copies the request into a sweep, runs it on the horn converted to bores and slots, and turns the
// outcome into the Simulation form. A refusal is reported through the status and detail of the
// result.
ModesSolution solve_modes(const body::HornBody& horn, const ModesRequest& request) {
  const auto start = std::chrono::steady_clock::now();
  modes::SweepRequest sweep;
  sweep.band_min = request.band_min_hz;
  sweep.band_max = request.band_max_hz;
  sweep.points = request.points;
  sweep.s11_interpolation = request.s11_interpolation;
  sweep.pattern_frequencies = request.pattern_frequencies_hz;
  // Below 2 the list stays empty and no patterns across the band are asked for, as a spread needs
  // both edges.
  if (request.band_patterns >= 2)
    sweep.band_pattern_frequencies =
        spread_across(request.band_min_hz, request.band_max_hz, request.band_patterns);
  sweep.threads = request.threads;
  sweep.report = request.report;
  // The radiator is set only for --outside, and it refers to the caller's horn, which stays alive
  // throughout the sweep below.
  if (request.outside) sweep.radiator = outside_radiator(horn);
  sweep.convergence.reflection = request.aperture;
  sweep.convergence.most = request.most_modes;
  const modes::Horn modes_horn = body_to_modes::horn_of(horn);
  ModesSolution solution;
  Simulation& simulation = solution.simulation;
  const modes::SweepResult result = modes::sweep(modes_horn, sweep);

  // Taken before the status is looked at, so a refused run reports its time too. It covers the
  // horn's conversion and the sweep, but not the copying of results below.
  simulation.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (result.status != modes::SweepStatus::ok) {
    // A fault in the horn itself is kept apart from refusals caused by the request, such as a band
    // reaching below cutoff. Either way the model, S11 and patterns stay empty.
    simulation.status = result.status == modes::SweepStatus::horn_fault
                            ? SimulationStatus::horn_refused
                            : SimulationStatus::refused;
    simulation.detail = refusal(result, modes_horn, request);
    return solution;
  }
  // The values are matched to ModesModel's fields by position, so their order here must follow its
  // declaration. Taking the last bore needs at least one, and a horn without any has a fault of
  // its own, no_bore. The count is of the S11 points marked as solved, which a fit can make fewer
  // than the points reported.
  solution.model = {result.convergence.modes_in_widest_bore,
                    result.convergence.converged,
                    result.convergence.bore_modes,
                    result.convergence.slot_modes,
                    request.aperture,
                    request.outside,
                    modes_horn.bores.back().radius,
                    result.convergence.coarse_modes_in_widest_bore,
                    static_cast<int>(std::count(result.solved.begin(), result.solved.end(), true)),
                    sweep.s11_interpolation};
  // Frequencies and S11 values are parallel lists, paired by index.
  for (std::size_t i = 0; i < result.frequencies.size(); ++i)
    simulation.s11.push_back({result.frequencies[i], result.s11_db[i]});
  for (const modes::PatternResult& p : result.patterns)
    simulation.patterns.push_back(simulated_pattern(p));
  // Kept apart from the patterns at the requested frequencies, though both are converted the same
  // way.
  for (const modes::PatternResult& p : result.band_patterns)
    simulation.band_patterns.push_back(simulated_pattern(p));
  return solution;
}

}  // namespace simulation
