/*
 * Builds the whole report as one JSON document in memory, then writes it in a single step. Small
 * helpers turn the horn, its sections, its exterior and the warnings into JSON values, and
 * optional numbers pass through number(), so a missing value keeps its key. ordered_json preserves
 * insertion order, so the order of the initialisers is the order of the output.
 */
#include "report/writers.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace report {

using geometry_reader::Diagnostic;
using geometry_reader::ExteriorNode;
using geometry_reader::Horn;
using geometry_reader::Quantity;
using geometry_reader::Section;
using geometry_reader::section_columns;
using geometry_reader::SectionColumn;
using geometry_reader::VariableBlock;

namespace {

using Json = nlohmann::ordered_json;

// An empty optional becomes null rather than 0, so a reader can tell a missing value from a real
// zero.
Json number(const Quantity& value) { return value ? Json(*value) : Json(nullptr); }

Json summary(const Horn& horn) {
  Json unit = horn.unit.empty() ? Json(nullptr) : Json(horn.unit);
  return Json{
      {"length_unit", unit},
      {"design_wavelength", number(horn.design_wavelength)},
      {"frequency_hz", number(horn.frequency_hz)},
      {"propag", number(horn.propag)},
      {"aperture_radius", number(horn.aperture_radius)},
      {"aperture_radius_wavelengths", number(horn.aperture_radius_wavelengths)},
      {"tan_flare", number(horn.tan_flare)},
      {"flare_angle_degrees", number(horn.flare_degrees)},
      {"nslot", number(horn.nslot)},
      {"slot_w", number(horn.slot_w)},
      {"ridge", number(horn.ridge)},
      {"axis_len", number(horn.axis_len)},
      {"horn_length", number(horn.horn_length)},
      {"input_waveguide", Json{{"radius", number(horn.input_radius)},
                               {"ka", number(horn.input_ka)},
                               {"length", number(horn.waveguide_length)}}},
  };
}

Json sections(const Horn& horn) {
  Json list = Json::array();
  for (const Section& s : horn.sections) {
    Json row = Json::object();
    row["n"] = s.number;
    // The table supplies both the key and the pointer to the member, so a column added there
    // appears in the rows without a change here.
    for (const SectionColumn& column : section_columns) {
      row[std::string(column.key)] = number(s.*column.value);
    }
    list.push_back(std::move(row));
  }
  return list;
}

Json exterior(const Horn& horn) {
  // No exterior gives null, while an exterior without nodes gives an object with an empty list.
  if (!horn.has_exterior) return nullptr;
  Json nodes = Json::array();
  for (const ExteriorNode& node : horn.exterior) {
    nodes.push_back(Json{{"z", number(node.z)}, {"r", number(node.radius)}});
  }
  return Json{{"nodes", nodes}};
}

Json warnings(const std::vector<Warning>& list) {
  Json out = Json::array();
  for (const Warning& w : list) {
    // Pairs that start with a string make the library read the braces as an object, not an array.
    out.push_back(Json{{"rule", w.rule},
                       {"quantity", w.quantity},
                       {"value", w.value},
                       {"low", number(w.low)},
                       {"high", number(w.high)},
                       {"sections", w.sections},
                       {"message", w.message}});
  }
  return out;
}

}  // namespace

void write_json(std::ostream& out, const HornReport& report) {
  // The first definition of each name, appended without the ordered object's linear lookup.
  Json variables = Json::object();
  // A reference into variables, so members appended here land in it directly. This bypasses the
  // check for duplicate keys, which seen takes over.
  auto& members = variables.get_ref<Json::object_t&>();
  std::unordered_set<std::string_view> seen;
  for (const VariableBlock& block : report.file.variables) {
    // insert reports false for a repeated name: blocks a, b, a give the members a and b.
    if (seen.insert(block.name).second)
      members.emplace_back(block.name, number(report.variables.find(block.name)));
  }
  Json problems = Json::array();
  for (const Diagnostic& d : report.problems) {
    problems.push_back(Json{{"line", d.line}, {"column", d.column}, {"message", d.message}});
  }
  const Json document{{"file", report.file_name},
                      {"summary", summary(report.horn)},
                      {"variables", variables},
                      {"sections", sections(report.horn)},
                      {"exterior", exterior(report.horn)},
                      {"warnings", warnings(report.warnings)},
                      {"problems", problems}};
  out << document.dump(2) << '\n';
}

}  // namespace report
