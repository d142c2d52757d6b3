// The lines printed for a run: the model's size before it, the results after it.
#pragma once

#include <ostream>

#include "simulation/model_summary.h"
#include "simulation/prepare_model.h"
#include "simulation/results.h"

namespace simulation {

// Energy still above this at the last report: the fixed run ended before the fields settled.
inline constexpr double settled_energy_db = -30;
// The level a longer run suggested in that case should reach.
inline constexpr double suggested_energy_db = -40;

// The size of the model (and its estimated time) as printed before a run.
void write_size_lines(std::ostream& out, const WrittenModel& model);
// The results as printed after a run, the model they came from first.
void write_result_lines(std::ostream& out, const ModelSummary& model, const Simulation& simulation,
                        double design_hz);

}  // namespace simulation
