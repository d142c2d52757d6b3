// A candidate horn: corrhorn's answers, the design the design tool derives from them, its
// geometry file as corrhorn writes it, and its figures solved by mode matching on the band.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "design/design.h"
#include "optimize/command_line.h"
#include "simulation/band_figures.h"

namespace optimize {

// corrhorn's answers, each as the parameter file gives it (answer_text rounds it).
struct Answers {
  double waveguide_radius = 0;  // length unit
  double waveguide_length = 0;  // length unit
  std::int32_t unit_choice = 3;
  double frequency_ghz = 0;
  double ridge = 0;  // length unit
  double flare_deg = 0;
  double aperture_wl = 0;  // aperture radius, design wavelengths
  std::int32_t corrugations = 0;
};

// An answer as written in the parameter file: four significant digits.
std::string answer_text(double value);
// The value that text reads back as.
double rounded_answer(double value);

// A point of the search, in the order the search varies them.
struct Point {
  double waveguide_radius = 0;
  double frequency_ghz = 0;
  double ridge = 0;  // the ridge thickness, or its fraction of the pitch when bounds.ridge is empty
  double flare_deg = 0;
  double aperture_wl = 0;
  double corrugations = 0;
};

// The answers of a point, rounded as the parameter file writes them. The input waveguide's
// length is one wavelength at the band's centre.
Answers answers_at(const Point& point, const Bounds& bounds, const Requirements& requirements);

// The design the dialogue derives from these answers, with the aperture given as a radius in
// wavelengths and the horn exterior added.
design::Design design_of(const Answers& answers, std::string_view geometry_file_name);

// The parameter file that makes corrhorn design this horn and write `geometry_file_name`.
std::string parameter_text(const Answers& answers, std::string_view geometry_file_name);

// The design tool writes one file at a time, into a scratch folder this owns (a short path:
// the design keeps 40 characters of a file name). Calls from several threads take turns.
class GeometryWriter {
 public:
  GeometryWriter();
  ~GeometryWriter();
  GeometryWriter(const GeometryWriter&) = delete;
  GeometryWriter& operator=(const GeometryWriter&) = delete;
  bool ready() const { return !folder_.empty(); }
  // The geometry file's text as corrhorn writes it; empty when it could not be read back.
  std::string text(const Answers& answers) const;

 private:
  std::filesystem::path folder_;
};

enum class CandidateStatus {
  ok,
  no_horn,      // `detail`: the design gives no horn the solver takes
  too_long,     // longer than --max-length
  too_wide,     // aperture beyond --max-aperture
  out_of_band,  // the input waveguide cuts off part of the band
  refused,      // `detail`: the solver refused it
  not_solved,   // the search stopped before it was solved
};

struct Figures {
  double worst_s11_db = 0;
  double worst_s11_hz = 0;
  // At the band's lower edge, centre and upper edge; with the edge taper at the taper angle.
  std::vector<simulation::BandFigure> patterns;
  double worst_cross_polar_db = 0;
  double length = 0;           // length unit, from the input waveguide's end to the aperture
  double aperture_radius = 0;  // length unit
  int sections = 0;
  int design_warnings = 0;  // corrhorn-report's design-rule warnings
  int modes = 0;            // in the widest bore
  bool converged = false;   // else the count stopped at the largest tried
  // What the rule's full count gives: converged, or solved with the full count allowed.
  bool full_count = false;
};

struct Candidate {
  Answers answers;
  CandidateStatus status = CandidateStatus::not_solved;
  std::string detail;
  Figures figures;
};

// S11 points and pattern frequencies of each candidate's solution.
inline constexpr int candidate_s11_points = 21;

// The largest mode count the search solves a candidate at. Long horns of fine pitch need the
// rule's full 240, which took three quarters of a search's time for a tenth of its designs; at
// 120 their figures are near enough to rank them. The chosen design is solved again to the full
// count before its requirements are judged (`solved_in_full`).
inline constexpr int search_modes_most = 120;

// The candidate designed, checked against the hard limits and solved (one thread) at up to
// `most_modes` modes in the widest bore.
Candidate evaluate(const Answers& answers, const Requirements& requirements,
                   const GeometryWriter& writer, int most_modes = search_modes_most);

// The candidate as the rule's full count gives it: itself when it converged below the search's
// largest count (the rule stops at the same count), else solved again.
Candidate solved_in_full(const Candidate& candidate, const Requirements& requirements,
                         const GeometryWriter& writer);

// The band's edges and centre.
std::vector<double> pattern_frequencies_hz(const Requirements& requirements);

}  // namespace optimize
