// The one place that reads the evaluated geometry file.

#include <cmath>
#include <string>

#include "design/length_units.h"
#include "geometry_reader/horn.h"
#include "horn/body/dimensions.h"

namespace body::detail {
namespace {

using geometry_reader::Horn;
using geometry_reader::Quantity;

// A design variable the body needs and whether it must be above 0.
struct Needed {
  const char* name;
  // The two member pointers say where the value is read in Horn and where it lands in Dimensions,
  // so one loop serves every row.
  Quantity Horn::*value;
  double Dimensions::*target;
  bool positive;
  bool is_length;  // otherwise a pure number
};

// A row's name reaches the user through the obstacle, so it is the file's variable name rather
// than the member's.
constexpr Needed needed_variables[] = {
    {"in_waveg", &Horn::input_radius, &Dimensions::in_waveg, true, true},
    {"rad_out", &Horn::aperture_radius, &Dimensions::rad_out, true, true},
    {"ridge", &Horn::ridge, &Dimensions::ridge, true, true},
    {"slot_w", &Horn::slot_w, &Dimensions::slot_w, true, true},
    {"axis_len", &Horn::axis_len, &Dimensions::axis_len, true, true},
    {"tan_flare", &Horn::tan_flare, &Dimensions::tan_flare, true, false},
};

// Fills one Dimensions from one Horn, noting an obstacle for each value it cannot use. It keeps
// references to both arguments, which must outlive it, and run() moves the result out, so a Reader
// serves one run.
class Reader {
 public:
  Reader(const Horn& horn, std::vector<Obstacle>& obstacles) : horn_(horn), obstacles_(obstacles) {}

  std::optional<Dimensions> run() {
    // Success is judged by growth, so obstacles already in the caller's list do not count against
    // this file.
    const std::size_t before = obstacles_.size();
    // Without its sections the file's other values follow from nothing: that reason alone.
    if (!section_count()) return std::nullopt;
    // A refused value does not stop the loop or the steps after it: its target stays 0 and the
    // reading goes on, so one run reports all the bad values together.
    for (const Needed& variable : needed_variables) {
      if (const auto value = take(variable.name, horn_.*variable.value, variable.positive, 0,
                                  variable.is_length)) {
        dimensions_.*variable.target = *value;
      }
    }
    section_values();
    unit();
    waveguide_length();
    exterior();
    if (obstacles_.size() != before) return std::nullopt;
    // A member is not moved implicitly on return; without the move the vectors would be copied.
    return std::move(dimensions_);
  }

 private:
  void add(Fault fault, std::string name, double value, int section = 0, bool is_length = true) {
    obstacles_.push_back(Obstacle{fault, std::move(name), value, section, is_length});
  }

  // The value, or nothing after noting why it cannot be used.
  std::optional<double> take(const std::string& name, const Quantity& value, bool positive,
                             int section = 0, bool is_length = true) {
    if (!value) {
      add(Fault::missing_value, name, 0, section);
      return std::nullopt;
    }
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused along with 0 and negative values.
    if (positive && !(*value > 0)) {
      add(Fault::not_positive, name, *value, section, is_length);
      return std::nullopt;
    }
    return value;
  }

  // nslot, and section objects numbered 1 to nslot.
  bool section_count() {
    if (!horn_.nslot) {
      add(Fault::missing_value, "nslot", 0);
      return false;
    }
    const double nslot = *horn_.nslot;
    if (!(nslot >= 1)) {
      add(Fault::too_few_sections, "nslot", nslot);
      return false;
    }
    const auto count = static_cast<double>(horn_.sections.size());
    // Compared as doubles, before anything is cast: nslot 2.5 with two sections is refused rather
    // than cut to 2. The numbers must also stand in file order, so 1, 3, 2 fails at the second
    // section.
    bool numbered = nslot == count;
    for (std::size_t i = 0; numbered && i < horn_.sections.size(); ++i) {
      numbered = horn_.sections[i].number == static_cast<int>(i) + 1;
    }
    if (!numbered) {
      add(Fault::section_count, "nslot", count);
      return false;
    }
    // Here nslot equals the count, so the cast loses no fraction.
    dimensions_.nslot = static_cast<int>(count);
    return true;
  }

  // The radius r_N and the slot depth d_N of each section.
  void section_values() {
    for (const geometry_reader::Section& section : horn_.sections) {
      const std::string number = std::to_string(section.number);
      // The radius only needs a value, while the depth must also be above 0.
      const auto radius = take("axis_in_" + number, section.input_radius, false, section.number);
      const auto depth = take("slot_depth_" + number, section.slot_depth, true, section.number);
      // The 0 holds the place of a refused value, keeping entry N - 1 for section N in both
      // vectors. It never reaches the body, because the obstacle just noted makes run() return
      // nothing.
      dimensions_.axis_in.push_back(radius.value_or(0));
      dimensions_.slot_depth.push_back(depth.value_or(0));
    }
  }

  void unit() {
    const std::optional<double> metres = design::metres_per_unit(horn_.unit);
    if (!metres) {
      add(Fault::missing_value, "length unit", 0);
      return;
    }
    dimensions_.unit = horn_.unit;
    // Metres to millimetres: an inch of 0.0254 m gives 25.4.
    dimensions_.mm_per_unit = *metres * 1000;
  }

  // waveg_len comes with the exterior; without it, the default in wavelengths.
  void waveguide_length() {
    if (horn_.has_exterior) {
      if (const auto length = take("waveg_len", horn_.waveguide_length, true)) {
        dimensions_.waveguide_length = *length;
      }
      // With an exterior, a bad waveg_len is an obstacle; the default does not replace it.
      return;
    }
    if (const auto wavelength = take("design_wl", horn_.design_wavelength, true)) {
      // A design wavelength of 30 gives a waveguide 0.5 * 30 = 15 long, in the file's unit.
      dimensions_.waveguide_length = default_waveguide_wavelengths * *wavelength;
      dimensions_.waveguide_length_assumed = true;
    }
  }

  void exterior() {
    if (!horn_.has_exterior) return;
    // The count is settled first because the loop below indexes the file's nodes by the fixed size
    // of 4.
    if (horn_.exterior.size() != 4) {
      add(Fault::missing_value, "exterior nodes", static_cast<double>(horn_.exterior.size()));
      return;
    }
    std::array<Point, 4> nodes{};
    bool complete = true;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const std::string row = "exterior node " + std::to_string(i + 1);
      // Both coordinates are taken before either is tested, so a node lacking both yields two
      // obstacles.
      const auto z = take(row + " axial position", horn_.exterior[i].z, false);
      const auto r = take(row + " radius", horn_.exterior[i].radius, false);
      complete = complete && z && r;
      if (z && r) nodes[i] = {*z, *r};
    }
    // Left unset, the exterior would be taken as absent and built from the dimensions; the
    // obstacles noted above stop the run before that.
    if (complete) dimensions_.exterior = nodes;
  }

  const Horn& horn_;
  std::vector<Obstacle>& obstacles_;
  Dimensions dimensions_;
};

}  // namespace

std::optional<Dimensions> read_dimensions(const Horn& horn, std::vector<Obstacle>& obstacles) {
  return Reader(horn, obstacles).run();
}

}  // namespace body::detail
