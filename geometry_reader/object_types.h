#pragma once

#include <span>
#include <string_view>

namespace geometry_reader {

// The three block types of a geometry file.
inline constexpr std::string_view variable_type = "real_variable";
inline constexpr std::string_view section_type = "simple_axial_corrugated_section";
inline constexpr std::string_view exterior_type = "circular_symmetric_horn_exterior";

// What an object attribute holds.
enum class AttributeKind {
  length,        // a number or an expression, followed by a length unit name
  count,         // a number without unit
  conductivity,  // a number followed by the unit S/m
  unit,          // a length unit name alone
  table,         // "table" and rows of two values (number or expression) each
};

struct AttributeRule {
  std::string_view name;
  AttributeKind kind;
};

// The attributes of an object type; every one is required, each at most once.
struct ObjectType {
  std::string_view name;
  std::span<const AttributeRule> attributes;
};

// The object type of that name (sections and the exterior), or nullptr.
const ObjectType* find_object_type(std::string_view name);

}  // namespace geometry_reader
