/*
 * Assembles a horn from the blocks of a parsed file and the variable values already computed.
 * Sections and exterior are read first; the sections are then sorted by number and stacked back
 * from the aperture, and the ratios, radii and frequency are derived last. Problems are collected
 * rather than thrown. A quantity that cannot be had stays empty and leaves empty what is computed
 * from it, so one bad attribute does not cost the rest of the horn.
 */
#include "geometry_reader/horn.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "common/physics/constants.h"
#include "design/length_units.h"
#include "geometry_reader/expression.h"
#include "geometry_reader/object_types.h"

namespace geometry_reader {
namespace {

constexpr std::string_view section_prefix = "axial_corrugation_";

class Builder {
 public:
  Builder(const GeometryFile& file, const VariableValues& variables)
      : file_(file), variables_(variables) {
    // Both containers hold views of names stored in `file`, so it must outlive the builder.
    // emplace() leaves an existing entry alone, which is how the first object of a name wins.
    for (const VariableBlock& v : file_.variables) variable_names_.insert(v.name);
    for (const ObjectBlock& object : file_.objects) objects_.emplace(object.name, &object);
  }

  HornBuild run() {
    summary();
    check_references();
    for (const ObjectBlock& object : file_.objects) {
      if (object.type == section_type) {
        section(object);
      } else if (object.type == exterior_type) {
        exterior(object);
      }
    }
    // The file may list sections in another order, while stack_sections() walks them by number.
    // Numbers are unique by now, because section() drops repeats.
    std::sort(horn().sections.begin(), horn().sections.end(),
              [](const Section& a, const Section& b) { return a.number < b.number; });
    stack_sections();
    derived();
    return std::move(result_);
  }

 private:
  Horn& horn() { return result_.horn; }

  void problem(int line, int column, std::string message) {
    result_.problems.push_back(Diagnostic{line, column, std::move(message)});
  }

  Quantity variable(const std::string& name) const { return variables_.find(name); }

  // The file has a variable block of that name, whether or not it has a value.
  bool defined(std::string_view name) const { return variable_names_.contains(name); }

  void summary() {
    // A name that is defined but has no value passes here and stays empty below. waveg_len is read
    // below but not demanded. An absence has no place in the file, hence line and column 0.
    for (const char* name : {"rad_out", "design_wl", "propag", "tan_flare", "nslot", "ridge",
                             "in_waveg", "slot_w", "axis_len"}) {
      if (!defined(name)) {
        problem(0, 0, "the file does not define the design variable '" + std::string(name) + "'");
      }
    }
    horn().design_wavelength = variable("design_wl");
    horn().propag = variable("propag");
    horn().aperture_radius = variable("rad_out");
    horn().tan_flare = variable("tan_flare");
    horn().nslot = variable("nslot");
    horn().slot_w = variable("slot_w");
    horn().ridge = variable("ridge");
    horn().axis_len = variable("axis_len");
    horn().input_radius = variable("in_waveg");
    horn().waveguide_length = variable("waveg_len");
  }

  // Every object named in the scatterer list or the exterior reference line exists.
  void check_references() {
    // The first object of that name, as the file is read.
    auto find = [this](const std::string& name) -> const ObjectBlock* {
      const auto found = objects_.find(name);
      return found == objects_.end() ? nullptr : found->second;
    };
    for (const ObjectReference& entry : file_.scatterer_list) {
      const ObjectBlock* object = find(entry.name);
      if (object == nullptr) {
        problem(entry.line, entry.column,
                "scatterer reference to '" + entry.name + "', an object the file does not define");
      } else if (object->type != section_type) {
        problem(entry.line, entry.column,
                "scatterer reference to '" + entry.name + "', which is not a section");
      }
    }
    if (file_.has_scatterers_line) {
      const ObjectReference& entry = file_.scatterers_line;
      const ObjectBlock* object = find(entry.name);
      if (object == nullptr || object->type != exterior_type) {
        problem(entry.line, entry.column,
                "the scatterers line names '" + entry.name +
                    "', which is no horn exterior in the file");
      }
    }
  }

  // The value of a number or an expression attribute; `where` names it in messages.
  Quantity value_of(const Value& value, const std::string& where) {
    if (value.kind == ValueKind::number) return value.number;
    // Other kinds give nothing and no message; failures of an expression are reported through
    // `problems` below.
    if (value.kind != ValueKind::expression) return std::nullopt;
    const ExpressionSite site{where};
    const std::optional<Expression> expression = parse_value(value, site, result_.problems);
    if (!expression) return std::nullopt;
    return evaluate_in_file(
        *expression, site, variables_, [this](const std::string& name) { return defined(name); },
        result_.problems);
  }

  // All lengths of the file are in one unit; `value` is a length or the exterior's length_unit,
  // both of which name their unit.
  void note_unit(const Value& value) {
    if (horn().unit.empty()) {
      // The first unit met becomes the horn's. A later one that differs is reported but not
      // converted: after "mm", a length of 2 "in" is still kept as 2.
      horn().unit = value.unit;
      unit_line_ = value.unit_line;
    } else if (value.unit != horn().unit) {
      problem(value.unit_line, value.unit_column,
              "length unit '" + value.unit + "' differs from '" + horn().unit + "' on line " +
                  std::to_string(unit_line_));
    }
  }

  Quantity length_attribute(const ObjectBlock& object, std::string_view name,
                            const std::string& where) {
    // The object must have the attribute, as the result of find() is dereferenced directly.
    const Attribute& attribute = *object.find(name);
    note_unit(attribute.value);
    return value_of(attribute.value, where + " " + std::string(name));
  }

  void section(const ObjectBlock& object) {
    Section row;
    row.line = object.line;
    const std::string_view name = object.name;
    const char* digits = name.data() + section_prefix.size();
    const char* end = name.data() + name.size();
    // The digits must run to the end of the name: "axial_corrugation_12" gives 12,
    // "axial_corrugation_12b" stops at the b and is refused, and so is number 0. A refused section
    // is left out of the stack as well.
    const auto parsed = name.starts_with(section_prefix)
                            ? std::from_chars(digits, end, row.number)
                            : std::from_chars_result{digits, std::errc::invalid_argument};
    if (parsed.ec != std::errc() || parsed.ptr != end || row.number < 1) {
      problem(object.line, object.column,
              "section '" + object.name + "' is not named axial_corrugation_N with N from 1");
      return;
    }
    // Compared by number, not by name, so axial_corrugation_7 and axial_corrugation_07 are the
    // same section.
    if (const auto first = section_lines_.find(row.number); first != section_lines_.end()) {
      problem(object.line, object.column,
              "section '" + object.name + "' defined again (first on line " +
                  std::to_string(first->second) + ")");
      return;
    }
    // Noted before the attributes are read, so a section with bad attributes keeps its number and
    // its row, with the quantities in question empty.
    section_lines_.emplace(row.number, row.line);
    const std::string where = "section '" + object.name + "'";
    row.input_radius = length_attribute(object, "input_radius", where);
    row.slot_width = length_attribute(object, "slot_width", where);
    row.slot_depth = length_attribute(object, "slot_depth", where);
    row.ridge = length_attribute(object, "ridge_thickness", where);
    row.length = length_attribute(object, "axial_distance", where);
    horn().sections.push_back(row);
  }

  void exterior(const ObjectBlock& object) {
    if (horn().has_exterior) {
      problem(object.line, object.column, "a second horn exterior, '" + object.name + "'");
      return;
    }
    horn().has_exterior = true;
    const std::string where = "exterior '" + object.name + "'";
    note_unit(object.find("length_unit")->value);
    const Quantity z_offset = length_attribute(object, "z_offset", where);
    const Value& nodes = object.find("nodes")->value;
    for (std::size_t i = 0; i < nodes.rows.size(); ++i) {
      const std::vector<Value>& row = nodes.rows[i];
      const std::string row_name = where + " nodes row " + std::to_string(i + 1);
      ExteriorNode node;
      // A row needs at least two values, axial position and radius.
      node.line = row.front().line;
      node.z = value_of(row[0], row_name + " axial position");
      node.radius = value_of(row[1], row_name + " radius");
      // Without the offset an unshifted position would pass for a shifted one, so it is dropped;
      // the radius stays. A position of -12.5 with an offset of 2.5 becomes -10.
      if (node.z && z_offset) {
        node.z = *node.z + *z_offset;
      } else {
        node.z.reset();
      }
      horn().exterior.push_back(node);
    }
  }

  // Section N ends where section N+1 starts; the last one ends at the aperture plane z = 0.
  void stack_sections() {
    // Walks from the aperture to the throat, carrying the boundary between neighbours in `z`.
    // Lengths 5, 4 and 3 for sections 1 to 3 put section 3 at -3 to 0, section 2 at -7 to -3 and
    // section 1 at -12 to -7, a horn length of 12. If section 2 had no length, it would keep its
    // end at -3, while section 1 and the horn length would stay empty.
    Quantity z = 0.0;
    for (auto section = horn().sections.rbegin(); section != horn().sections.rend(); ++section) {
      section->z_end = z;
      if (z && section->length) {
        z = *z - *section->length;
      } else {
        z.reset();
      }
      section->z_start = z;
    }
    horn().horn_length = z ? Quantity(-*z) : std::nullopt;
  }

  void derived() {
    Horn& h = horn();
    const Quantity& wl = h.design_wavelength;
    // Only the frequency needs metres; the ratios divide lengths of the same unit. A wavelength of
    // 10 at 0.001 metres per unit is 0.01 m, about 30 GHz.
    const Quantity metres = design::metres_per_unit(h.unit);
    if (wl && metres && *wl != 0) h.frequency_hz = physics::speed_of_light / (*wl * *metres);
    if (wl && h.aperture_radius && *wl != 0)
      h.aperture_radius_wavelengths = *h.aperture_radius / *wl;
    if (h.tan_flare) h.flare_degrees = std::atan(*h.tan_flare) * 180.0 / std::numbers::pi;
    if (h.propag && h.input_radius) h.input_ka = *h.propag * *h.input_radius;
    for (Section& section : h.sections) {
      if (section.slot_depth && wl && *wl != 0)
        section.slot_depth_wavelengths = *section.slot_depth / *wl;
      // Needs all three, and comes before ka, which uses it: 10 + 2 + 1 gives 13, and with a
      // propag of 0.5 ka is 6.5.
      if (section.input_radius && section.slot_width && section.ridge) {
        section.outer_radius = *section.input_radius + *section.slot_width + *section.ridge;
      }
      if (h.propag && section.outer_radius) section.ka = *h.propag * *section.outer_radius;
    }
  }

  const GeometryFile& file_;
  const VariableValues& variables_;
  std::unordered_set<std::string_view> variable_names_;
  std::unordered_map<std::string_view, const ObjectBlock*> objects_;  // the first of each name
  std::unordered_map<int, int> section_lines_;  // line of the first section of each number
  HornBuild result_;
  int unit_line_ = 0;
};

}  // namespace

HornBuild build_horn(const GeometryFile& file, const VariableValues& variables) {
  return Builder(file, variables).run();
}

}  // namespace geometry_reader
