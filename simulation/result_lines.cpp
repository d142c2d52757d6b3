/*
 * Turns a run's figures into the lines a user reads: the model's size and estimated time before
 * the run, the results after it. The result lines start with the solver, where a visit on the
 * summary's variant picks the overload for the full-wave engine or for mode matching, then go on
 * to S11, the pattern figures and the feed figures. The functions only read what they are given
 * and append to the stream, so the order of calls is the order on screen. Warnings and notes
 * depend on the figures themselves, such as the energy left at the last report.
 */
#include "simulation/result_lines.h"
#include "solvers/fullwave/engine.h"
#include "solvers/fullwave/model_plan.h"

#include <algorithm>
#include <cmath>

#include "common/number_text/number_text.h"
#include "common/physics/constants.h"
#include "simulation/band_figures.h"

namespace simulation {

namespace {

// Three decimals of a gigahertz, so frequencies closer than 1 MHz can print alike: 10.0004e9 gives
// "10.000 GHz".
std::string ghz(double hz) { return number_text::fixed(hz / 1e9, 3) + " GHz"; }

std::string duration(double seconds) {
  // Two minutes is the change of unit: 90 gives "90 s", 150 gives "2.5 min".
  if (seconds < 120) return number_text::fixed(seconds, 0) + " s";
  return number_text::fixed(seconds / 60, 1) + " min";
}

// Below a wavelength's radius the horn's outside and rim move the patterns by up to 2 dB
// against the full-wave engine (0.75-wavelength apertures); --outside takes them in.
void write_small_aperture_note(std::ostream& out, const ModesModel& modes,
                               const Simulation& simulation) {
  // The test for no patterns also protects the dereference of `lowest` below, which would
  // otherwise be the end iterator.
  if (modes.outside || simulation.patterns.empty()) return;
  // The lowest frequency has the longest wavelength, so the aperture is smallest in wavelengths
  // there; the patterns need not be in order of frequency.
  const auto lowest = std::min_element(simulation.patterns.begin(), simulation.patterns.end(),
                                       [](const SimulatedPattern& a, const SimulatedPattern& b) {
                                         return a.figures.frequency_hz < b.figures.frequency_hz;
                                       });
  const double frequency_hz = lowest->figures.frequency_hz;
  // Radius over wavelength, the wavelength being c / f: 0.015 m at 10 GHz gives 0.50.
  const double wavelengths = modes.aperture_radius_m * frequency_hz / physics::speed_of_light;
  // Rounding to the two decimals printed keeps the note from contradicting itself: 0.996 would
  // print as 1.00 and gets no note, 0.994 prints as 0.99 and does.
  if (std::round(wavelengths * 100) >= 100) return;  // as printed
  out << "note: the aperture's radius is " << number_text::fixed(wavelengths, 2)
      << " wavelengths at " << ghz(frequency_hz)
      << "; below one the horn's outside and rim move the patterns by up to 2 dB, and "
         "--outside takes them in\n";
}

// The lines saying what gave the results, and a warning when they are approximate.
void write_model_lines(std::ostream& out, const FdtdModel& fdtd, const Simulation& simulation) {
  out << "run: " << fdtd.cells << " cells, " << fdtd.timesteps << " time steps, "
      << number_text::fixed(simulation.wall_seconds, 1) << " s\n";
  // With no reports this is a default-constructed one, so the list needs no check here.
  const fullwave::EngineProgress last = last_report(simulation);
  // Decibels against the peak, so less negative means less decay: -25 warns, exactly -30 does not.
  if (last.energy_db > settled_energy_db) {
    out << "warning: the energy was still " << number_text::fixed(last.energy_db, 1)
        << " dB at step " << last.timestep
        << ", the last report: the fields had not settled, so S11 and the patterns are "
           "approximate";
    // The target lies 10 dB below the warning's limit, so a run that reaches it clears the warning
    // with a margin. The estimate is printed only when it exceeds the steps already run, since a
    // smaller count would be no advice.
    const std::uint64_t enough =
        fullwave::steps_to_reach(simulation.energy_reports, suggested_energy_db);
    if (enough > fdtd.timesteps)
      out << "; at its rate of decay about " << enough << " time steps would bring it to "
          << number_text::fixed(suggested_energy_db, 0) << " dB (--timesteps " << enough << ")";
    // The warning's line is left open until here so that the suggestion can join it.
    out << '\n';
  }
}

void write_model_lines(std::ostream& out, const ModesModel& modes, const Simulation& simulation) {
  // One entry per section's slot, so the size is the number of sections; the input waveguide is
  // named apart from them.
  const std::size_t sections = modes.slot_modes.size();
  out << "model: mode matching, the input waveguide and " << sections
      << (sections == 1 ? " section, " : " sections, ")
      << (modes.aperture == modes::ApertureReflection::flanged
              ? "the aperture in a metal plane, "
              : "the aperture's modes each meeting free space, ")
      << modes.modes_in_widest_bore << " modes in the widest bore"
      << (modes.converged ? " (converged)" : "");
  if (modes.patterns_extrapolated_from > 0)
    out << ", the patterns extrapolated from " << modes.patterns_extrapolated_from << " and "
        << modes.modes_in_widest_bore;
  out << (modes.outside ? ", radiating with the horn's outside" : "") << '\n'
      << "run: " << simulation.s11.size() << " frequencies, ";
  // Fewer solved frequencies than points means the rest were interpolated, and the line then gives
  // the interpolation's figure too. The cast keeps the comparison between signed numbers.
  if (modes.s11_solved < static_cast<int>(simulation.s11.size()))
    out << "S11 solved at " << modes.s11_solved << " and interpolated between them to "
        << number_text::significant(modes.s11_interpolation, 3) << ", ";
  out << number_text::fixed(simulation.wall_seconds, 2) << " s\n";
  if (!modes.converged)
    out << "warning: S11, the peak directivity and the beamwidths still moved at "
        << modes.modes_in_widest_bore
        << " modes in the widest bore, the most tried: S11 and the patterns are approximate\n";
  write_small_aperture_note(out, modes, simulation);
}

}  // namespace

void write_size_lines(std::ostream& out, const WrittenModel& model) {
  const fullwave::ModelPlan& plan = model.plan;
  // A cylindrical grid is named first, whatever the plan's symmetry says; quarter or full is told
  // only for the other grids.
  const bool cylindrical = plan.grid == fullwave::Grid::cylindrical;
  const char* kind = cylindrical                                    ? "cylindrical grid"
                     : plan.symmetry == fullwave::Symmetry::quarter ? "quarter"
                                                                    : "full";
  // The closing line of the turn of angles adds no cell.
  const std::size_t around = plan.lines[1].size() - (cylindrical ? 1 : 0);
  // The three factors count grid lines, and a cylindrical grid with 73 lines in angle prints 72.
  // The total comes from the size estimate, not from multiplying them here. The excited band is
  // the centre plus and minus its half-width: 10 and 3 GHz print as 7.000 to 13.000 GHz.
  out << "model: " << kind << ", perfect metal, " << plan.lines[0].size() << " x " << around
      << " x " << plan.lines[2].size() << " = " << model.size.cells << " cells\n"
      << "time steps: " << plan.timesteps
      << (plan.timesteps_given ? " (fixed, as asked), " : " (fixed, from the model's size), ")
      << ghz(plan.excitation_f0_hz - plan.excitation_fc_hz) << " to "
      << ghz(plan.excitation_f0_hz + plan.excitation_fc_hz) << " excited\n"
      << "memory: about " << number_text::fixed(model.size.memory_bytes / (1024.0 * 1024), 0)
      << " MiB\n"
      << "time: about " << duration(model.size.seconds) << " on two shared cores\n"
      << "model file: " << (model.folder / "model.xml").string() << '\n';
}

namespace {

std::string percent(double fraction) { return number_text::fixed(100 * fraction, 0) + " %"; }

// At each pattern frequency: the realized gain and the phase centre, and with a reflector's
// half-angle the edge taper and efficiencies it gives.
void write_feed_lines(std::ostream& out, const RunRecord& run, const Simulation& simulation) {
  // Stays empty when no half-angle was asked for; otherwise it is in radians, 60 degrees becoming
  // 1.047.
  std::optional<double> half_angle_rad;
  if (run.options.half_angle_deg) half_angle_rad = *run.options.half_angle_deg * physics::pi / 180;
  // Takes `patterns` and not `band_patterns`, so frequencies solved for the band's figures alone
  // get no line.
  for (const BandFigure& f : band_figures(simulation.patterns, simulation.s11, half_angle_rad)) {
    // Positive is behind the aperture. The mean prints as a magnitude with its side in words,
    // while the E and H values keep their sign: a mean of -0.002 m reads "2.0 mm in front of", and
    // an E value of -0.003 m reads "-3.0" under "mm behind".
    const double behind_mm = f.phase_centre.mean_m * 1e3;
    out << "feed at " << ghz(f.frequency_hz) << ": realized gain "
        << number_text::fixed(f.realized_gain_dbi, 2) << " dBi, phase centre "
        << number_text::fixed(std::abs(behind_mm), 1)
        << (behind_mm < 0 ? " mm in front of" : " mm behind") << " the aperture (E "
        << number_text::fixed(f.phase_centre.e_plane_m * 1e3, 1) << " mm, H "
        << number_text::fixed(f.phase_centre.h_plane_m * 1e3, 1) << " mm behind)";
    if (f.efficiencies) {
      const feed::FeedEfficiencies& e = *f.efficiencies;
      // Dereferencing the option here relies on band_figures filling the efficiencies only when it
      // was given a half-angle.
      out << "; for a " << number_text::fixed(*run.options.half_angle_deg, 1)
          << "-degree reflector: edge taper " << number_text::fixed(e.edge_taper_db, 1)
          << " dB, efficiency " << percent(e.product) << " (spillover " << percent(e.spillover)
          << ", illumination " << percent(e.illumination) << ", phase " << percent(e.phase)
          << ", polarisation " << percent(e.polarisation) << ")";
    }
    out << '\n';
  }
}

}  // namespace

// The simulation's status is not looked at: an empty S11 or pattern list simply drops its lines.
void write_result_lines(std::ostream& out, const ModelSummary& model, const Simulation& simulation,
                        double design_hz) {
  // The variant's held type selects the overload, so a new solver type needs its own
  // write_model_lines before this compiles.
  std::visit([&](const auto& solver) { write_model_lines(out, solver, simulation); }, model.solver);
  // Guards the dereferences and the front() and back() below, which need at least one point.
  if (!simulation.s11.empty()) {
    // The nearest sample, not a value interpolated at the design frequency; the line prints the
    // sample's own frequency. Of two equally near, the earlier in the list is taken.
    const auto nearest = std::min_element(
        simulation.s11.begin(), simulation.s11.end(), [&](const S11Point& a, const S11Point& b) {
          return std::abs(a.frequency_hz - design_hz) < std::abs(b.frequency_hz - design_hz);
        });
    // The worst match is the largest value in dB: -18 is worse than -30.
    const auto worst =
        std::max_element(simulation.s11.begin(), simulation.s11.end(),
                         [](const S11Point& a, const S11Point& b) { return a.s11_db < b.s11_db; });
    // The range is read from the first and last points, so it is the band only while the points
    // are in order of frequency.
    out << "S11 at " << ghz(nearest->frequency_hz) << ": " << number_text::fixed(nearest->s11_db, 2)
        << " dB; worst in " << ghz(simulation.s11.front().frequency_hz) << " to "
        << ghz(simulation.s11.back().frequency_hz) << ": " << number_text::fixed(worst->s11_db, 2)
        << " dB at " << ghz(worst->frequency_hz) << '\n';
  }
  for (const SimulatedPattern& simulated : simulation.patterns) {
    const pattern::PatternFigures& p = simulated.figures;
    out << "pattern at " << ghz(p.frequency_hz) << ": directivity "
        << number_text::fixed(p.directivity_dbi, 2) << " dBi, -3 dB beamwidth E "
        << number_text::fixed(p.beamwidth_3db_e_deg, 1) << " deg H "
        << number_text::fixed(p.beamwidth_3db_h_deg, 1) << " deg, -10 dB beamwidth E "
        << number_text::fixed(p.beamwidth_10db_e_deg, 1) << " deg H "
        << number_text::fixed(p.beamwidth_10db_h_deg, 1) << " deg, cross-polar peak (45 deg plane) "
        << number_text::fixed(p.cross_polar_peak_db, 1) << " dB, aperture efficiency "
        << number_text::fixed(100 * p.aperture_efficiency, 0) << " %\n";
  }
  write_feed_lines(out, model.run, simulation);
  out << "results: " << model.folder.string() << '\n';
}

}  // namespace simulation
