/*
 * Holds the attribute tables against which the parser checks object blocks, and looks up an object
 * type by its exact name. Variable blocks have no entry, since the parser recognises their type
 * before it asks here.
 */
#include "geometry_reader/object_types.h"

#include <array>

namespace geometry_reader {
namespace {

constexpr std::array<AttributeRule, 7> section_attributes{{
    {"input_radius", AttributeKind::length},
    {"slot_width", AttributeKind::length},
    {"slot_depth", AttributeKind::length},
    {"ridge_thickness", AttributeKind::length},
    {"axial_distance", AttributeKind::length},
    {"number_of_axial_slots", AttributeKind::count},
    {"conductivity", AttributeKind::conductivity},
}};

constexpr std::array<AttributeRule, 3> exterior_attributes{{
    {"length_unit", AttributeKind::unit},
    {"nodes", AttributeKind::table},
    {"z_offset", AttributeKind::length},
}};

// The spans point into the arrays above, which last as long as the program, so returned pointers
// stay valid.
constexpr std::array<ObjectType, 2> object_types{{
    {section_type, section_attributes},
    {exterior_type, exterior_attributes},
}};

}  // namespace

const ObjectType* find_object_type(std::string_view name) {
  for (const ObjectType& type : object_types) {
    if (type.name == name) return &type;
  }
  return nullptr;
}

}  // namespace geometry_reader
