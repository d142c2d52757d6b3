/*
 * Takes a point of the search to a solved horn. answers_at rounds the point to what a parameter
 * file can hold, design_of derives the design from those answers, and GeometryWriter::text writes
 * the geometry file and reads it back. evaluate loads that text, builds the body, applies the
 * length, aperture and band checks, and only then solves. The design tool keeps program-wide
 * state, so the writing step runs under one mutex while the rest may run side by side.
 * solved_in_full repeats evaluate with the full mode count.
 */
#include "optimize/candidate.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "antenna/dipole/nyesf.h"
#include "common/number_text/number_text.h"
#include "common/physics/constants.h"
#include "design/length_units.h"
#include "dialogue/dialogue.h"
#include "geometry/geometry_writer.h"
#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "report/design_checks.h"
#include "simulation/band.h"
#include "simulation/modes_solution.h"
#include "solvers/fullwave/model_plan.h"

namespace optimize {

namespace {

constexpr int answer_digits = 4;
constexpr std::int32_t aperture_as_radius = 1;  // the dialogue's input mode 1
constexpr std::string_view scratch_file = "horn.geo";

// The design tool's text layer and writer are program-wide: one file at a time.
std::mutex design_tool_turn;

// Parses straight to float, so the decimal text is rounded once and not first to double. Text that
// is no number leaves 0.
float as_float(const std::string& text) {
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

double wavelength_m(double hz) { return physics::speed_of_light / hz; }

// Fills the whole field, with no terminating zero: a short text is followed by blanks, and one
// longer than the field is cut at its size.
template <std::size_t size>
void blank_padded(std::array<char, size>& field, std::string_view text) {
  field.fill(' ');
  text.substr(0, size).copy(field.data(), size);
}

}  // namespace

std::string answer_text(double value) { return number_text::significant(value, answer_digits); }

double rounded_answer(double value) {
  const std::string text = answer_text(value);
  double read = 0;
  std::from_chars(text.data(), text.data() + text.size(), read);
  return read;
}

Answers answers_at(const Point& point, const Bounds& bounds, const Requirements& requirements) {
  const double metres = design::length_unit(bounds.unit_choice).metres;
  Answers a;
  a.unit_choice = bounds.unit_choice;
  a.waveguide_radius = rounded_answer(point.waveguide_radius);
  a.waveguide_length = rounded_answer(wavelength_m(requirements.centre_hz()) / metres);
  a.frequency_ghz = rounded_answer(point.frequency_ghz);
  a.flare_deg = rounded_answer(point.flare_deg);
  a.aperture_wl = rounded_answer(point.aperture_wl);
  // The search varies this as a real number; halves round away from zero, so 7.5 becomes 8. It
  // must not come out as 0, since the pitch below divides by it.
  a.corrugations = static_cast<std::int32_t>(std::lround(point.corrugations));
  // The pitch uses the rounded frequency and the whole corrugation count, so the ridge fraction
  // refers to the horn actually designed. At 10 GHz with 5 corrugations in mm the pitch is 5.996,
  // and a fraction of 0.2 gives a ridge of 1.199.
  const double pitch = wavelength_m(a.frequency_ghz * 1e9) / metres / a.corrugations;
  a.ridge = rounded_answer(bounds.ridge ? *bounds.ridge : point.ridge * pitch);
  return a;
}

design::Design design_of(const Answers& answers, std::string_view geometry_file_name) {
  // The dialogue's steps, in its order, with its derived values.
  design::Design d;
  // Each real answer goes through its text and back, so the design starts from the same floats as
  // one read from the parameter file.
  d.in_waveg = as_float(answer_text(answers.waveguide_radius));
  d.waveg_len = as_float(answer_text(answers.waveguide_length));
  d.unit_choice = answers.unit_choice;
  const design::LengthUnit& unit = design::length_unit(d.unit_choice);
  unit.name.copy(d.unit_name.data(), d.unit_name.size());
  d.unit_factor = static_cast<float>(unit.metres);
  d.freq_ghz = as_float(answer_text(answers.frequency_ghz));
  // The derived values build on each other: the wavelength needs the frequency and unit factor,
  // the aperture radius needs the wavelength, and the section count needs both.
  d.design_wl = dialogue::design_wavelength(d.freq_ghz, d.unit_factor);
  d.ridge = as_float(answer_text(answers.ridge));
  d.flare_deg = as_float(answer_text(answers.flare_deg));
  d.input_mode = aperture_as_radius;
  d.aperture_wl = as_float(answer_text(answers.aperture_wl));
  d.rad_out = dialogue::aperture_radius(d.aperture_wl, d.design_wl);
  d.corr_per_wl = answers.corrugations;
  d.nslot = dialogue::section_count(d.rad_out, d.in_waveg, d.corr_per_wl, d.design_wl);
  blank_padded(d.geometry_file_name, geometry_file_name);
  d.add_exterior = nyes_yes;
  return d;
}

std::string parameter_text(const Answers& a, std::string_view geometry_file_name) {
  const design::LengthUnit& unit = design::length_unit(a.unit_choice);
  const auto line = [](const std::string& value, std::string_view comment) {
    std::string text = value;
    // The comment starts at column 16, or one blank after a longer value, so value and comment
    // never run together.
    text.resize(std::max<std::size_t>(text.size() + 1, 16), ' ');
    return text + std::string(comment) + '\n';
  };
  std::string text;
  text += line(answer_text(a.waveguide_radius) + " " + answer_text(a.waveguide_length),
               "input waveguide radius and length");
  text += line(std::to_string(a.unit_choice), "length unit: " + std::string(unit.trimmed_name()));
  text += line(answer_text(a.frequency_ghz), "design frequency, GHz");
  text += line(answer_text(a.ridge), "ridge thickness");
  text += line(answer_text(a.flare_deg), "flare angle, degrees");
  text += line(std::to_string(aperture_as_radius), "input mode: aperture radius");
  text += line(answer_text(a.aperture_wl), "aperture radius, wavelengths");
  text += line(std::to_string(a.corrugations), "corrugations per wavelength");
  // The last two answers stand bare on their lines. The "yes" matches add_exterior in design_of;
  // change both together, or the file describes another horn than the one evaluated.
  text += std::string(geometry_file_name) + "\nyes\n";
  return text;
}

GeometryWriter::GeometryWriter() {
  // mkdtemp replaces the X's in place, hence the writable array. With the folder at 29 characters
  // and "/horn.geo" at 9, the path takes 38 of the 40 characters the design keeps. On failure
  // folder_ stays empty and ready() is false.
  char name[] = "/tmp/corrhorn-optimize-XXXXXX";
  if (::mkdtemp(name) != nullptr) folder_ = name;
}

GeometryWriter::~GeometryWriter() {
  if (folder_.empty()) return;
  // The error_code overload reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string GeometryWriter::text(const Answers& answers) const {
  const std::filesystem::path file = folder_ / scratch_file;
  // Held until the return, past the reading back: every call writes the same file name, so the
  // next one would overwrite the file while it is read.
  const std::lock_guard<std::mutex> turn(design_tool_turn);
  design::Design design = design_of(answers, file.string());
  geometry::open_geometry_file(design);
  geometry::write_geometry_file(design);
  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that cannot be opened sets the fail bit without the end-of-file bit and gives an empty
  // text, which evaluate turns into no_horn.
  if (!in.eof() && in.fail()) return {};
  return text;
}

std::vector<double> pattern_frequencies_hz(const Requirements& r) {
  return {r.band_min_hz, r.centre_hz(), r.band_max_hz};
}

Candidate evaluate(const Answers& answers, const Requirements& r, const GeometryWriter& writer,
                   int most_modes) {
  Candidate c;
  c.answers = answers;
  // Returns a copy of the candidate with the figures filled in so far: one refused as too long
  // still carries its length, aperture radius, section count and design warnings.
  const auto refuse = [&c](CandidateStatus status, std::string detail) {
    c.status = status;
    c.detail = std::move(detail);
    return c;
  };
  const std::string text = writer.text(answers);
  if (text.empty()) return refuse(CandidateStatus::no_horn, "the geometry file could not be read");
  const geometry_reader::LoadResult loaded = geometry_reader::load_text(text, scratch_file);
  if (loaded.status != geometry_reader::LoadStatus::ok)
    return refuse(CandidateStatus::no_horn, loaded.detail.empty() ? "the geometry file is "
                                                                    "incomplete"
                                                                  : loaded.detail);
  // A reference into `loaded`, as `body` below is into `built`; both owners must stay alive until
  // the solve is done.
  const geometry_reader::Horn& horn = loaded.evaluated.horn;
  const body::BodyBuild built = body::build_body(horn);
  if (!built.body)
    return refuse(CandidateStatus::no_horn, body::no_horn_reason(built.obstacles.front(), horn));
  const body::HornBody& body = *built.body;

  Figures& f = c.figures;
  f.length = body.aperture_z - body.cone_throat.z;
  f.aperture_radius = body.aperture_radius;
  f.sections = body.nslot;
  f.design_warnings = static_cast<int>(report::check_design(horn).size());
  // The limits need only the body's dimensions, so they are tested before the costly solve. A horn
  // exactly at a limit passes.
  if (r.max_length && f.length > *r.max_length) return refuse(CandidateStatus::too_long, "");
  if (r.max_aperture && f.aperture_radius > *r.max_aperture)
    return refuse(CandidateStatus::too_wide, "");

  const double cutoff_hz = fullwave::te11_cutoff_hz(body.waveguide_radius * body.mm_per_unit);
  const simulation::Band band = simulation::choose_band(answers.frequency_ghz * 1e9, cutoff_hz,
                                                        std::pair{r.band_min_hz, r.band_max_hz});
  if (band.status != simulation::BandStatus::ok)
    return refuse(CandidateStatus::out_of_band, band.note);

  simulation::ModesRequest request;
  request.band_min_hz = r.band_min_hz;
  request.band_max_hz = r.band_max_hz;
  request.pattern_frequencies_hz = pattern_frequencies_hz(r);
  request.points = candidate_s11_points;
  // One thread per solve, because the search gains its speed from evaluating several designs at
  // once.
  request.threads = 1;
  request.most_modes = most_modes;
  const simulation::ModesSolution solved = simulation::solve_modes(body, request);
  if (solved.simulation.status != simulation::SimulationStatus::ok)
    return refuse(CandidateStatus::refused, solved.simulation.detail);

  // The worst match is the highest value in dB: -15 is worse than -30.
  const auto worst =
      std::max_element(solved.simulation.s11.begin(), solved.simulation.s11.end(),
                       [](const simulation::S11Point& a, const simulation::S11Point& b) {
                         return a.s11_db < b.s11_db;
                       });
  f.modes = solved.model.modes_in_widest_bore;
  f.converged = solved.model.converged;
  // Solving again could change nothing when the modes converged early or the full count was
  // already allowed; choose_in_full stops on this flag.
  f.full_count = f.converged || most_modes >= modes::ConvergenceSettings{}.most;
  f.worst_s11_db = worst->s11_db;
  f.worst_s11_hz = worst->frequency_hz;
  // Only a taper target has an angle at which the edge taper is wanted.
  const std::optional<double> half_angle_rad =
      r.beam == BeamTarget::taper ? std::optional(r.taper_angle_deg * physics::pi / 180)
                                  : std::nullopt;
  f.patterns =
      simulation::band_figures(solved.simulation.patterns, solved.simulation.s11, half_angle_rad);
  // Starting at minus infinity lets the first peak replace it. Once a pattern without a peak has
  // set plus infinity, std::max keeps it through the remaining patterns.
  f.worst_cross_polar_db = -std::numeric_limits<double>::infinity();
  // A pattern without a cross-polar peak counts as the worst.
  for (const simulation::BandFigure& p : f.patterns)
    f.worst_cross_polar_db = std::isnan(p.cross_polar_peak_db)
                                 ? std::numeric_limits<double>::infinity()
                                 : std::max(f.worst_cross_polar_db, p.cross_polar_peak_db);
  c.status = CandidateStatus::ok;
  return c;
}

Candidate solved_in_full(const Candidate& candidate, const Requirements& requirements,
                         const GeometryWriter& writer) {
  // Unsolved candidates come back unchanged. A candidate solved again gets a new status as well as
  // new figures, so it may come back refused.
  if (candidate.status != CandidateStatus::ok || candidate.figures.full_count) return candidate;
  return evaluate(candidate.answers, requirements, writer, modes::ConvergenceSettings{}.most);
}

}  // namespace optimize
