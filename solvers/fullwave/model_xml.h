#pragma once

// The engine's XML model of a plan, and the names of the field dumps it asks the engine for.

#include <string>

#include "solvers/fullwave/model_plan.h"

namespace fullwave {

std::string model_xml(const ModelPlan& plan);

// Dump file names the model asks the engine to write: <prefix>_E.h5 for the port,
// <prefix>_<E|H>_<face>.h5 for the far-field box.
inline constexpr const char* port_dump_prefix = "port";
inline constexpr const char* far_field_dump_prefix = "nf2ff";

// The far-field dump of `field` ('E' or 'H') on one face of the box, without its extension.
std::string far_field_dump_name(char field, Face face);

}  // namespace fullwave
