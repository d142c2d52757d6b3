#include "simulation/result_files.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "common/number_text/number_text.h"
#include "simulation/result_plots.h"

namespace simulation {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A figure for JSON: null when it is not a number (a beam that never falls that far).
json figure(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

// The "model" object: the solver and its figures.
json model_object(const FdtdModel& fdtd, const Simulation& simulation) {
  return {{"solver", "fdtd"},
          {"grid", fdtd.grid},
          {"cells", fdtd.cells},
          {"timesteps", fdtd.timesteps},
          {"wall_seconds", simulation.wall_seconds},
          {"last_energy_db", last_report(simulation).energy_db}};
}

json model_object(const ModesModel& modes, const Simulation& simulation) {
  return {{"solver", "modes"},
          {"modes_in_widest_bore", modes.modes_in_widest_bore},
          {"converged", modes.converged},
          {"bore_modes", modes.bore_modes},
          {"slot_modes", modes.slot_modes},
          {"aperture", aperture_load_name(modes.aperture)},
          {"outside", modes.outside},
          {"frequencies", simulation.s11.size()},
          {"wall_seconds", simulation.wall_seconds}};
}

json summary(const ModelSummary& model, const Simulation& simulation) {
  json out;
  out["model"] = std::visit([&](const auto& solver) { return model_object(solver, simulation); },
                            model.solver);
  out["s11"] = json::array();
  for (const S11Point& point : simulation.s11)
    out["s11"].push_back(
        {{"frequency_ghz", point.frequency_hz / 1e9}, {"s11_db", figure(point.s11_db)}});
  out["patterns"] = json::array();
  for (const SimulatedPattern& simulated : simulation.patterns) {
    const pattern::PatternFigures& p = simulated.figures;
    out["patterns"].push_back(
        {{"frequency_ghz", p.frequency_hz / 1e9},
         {"directivity_dbi", figure(p.directivity_dbi)},
         {"beamwidth_3db_e_deg", figure(p.beamwidth_3db_e_deg)},
         {"beamwidth_3db_h_deg", figure(p.beamwidth_3db_h_deg)},
         {"beamwidth_10db_e_deg", figure(p.beamwidth_10db_e_deg)},
         {"beamwidth_10db_h_deg", figure(p.beamwidth_10db_h_deg)},
         {"cross_polar_peak_db", figure(p.cross_polar_peak_db)},
         {"aperture_efficiency", figure(p.aperture_efficiency)},
         {"radiated_over_accepted", figure(simulated.radiated_over_accepted)}});
  }
  return out;
}

void write_s11(std::ostream& out, const Simulation& simulation) {
  out << "frequency_ghz,s11_db\n";
  for (const S11Point& point : simulation.s11)
    out << number_text::fixed(point.frequency_hz / 1e9, 6) << ','
        << number_text::fixed(point.s11_db, 3) << '\n';
}

// One row per angle: the E, H and 45-degree cuts share the theta samples.
void write_pattern(std::ostream& out, const pattern::PatternFigures& p) {
  out << "angle_deg,e_co_db,e_cross_db,h_co_db,h_cross_db,d45_co_db,d45_cross_db\n";
  for (std::size_t i = 0; i < p.e_plane.angle_deg.size(); ++i) {
    out << number_text::fixed(p.e_plane.angle_deg[i], 2);
    for (const pattern::PatternCut* cut : {&p.e_plane, &p.h_plane, &p.diagonal})
      out << ',' << number_text::fixed(i < cut->co_db.size() ? cut->co_db[i] : NAN, 3) << ','
          << number_text::fixed(i < cut->cross_db.size() ? cut->cross_db[i] : NAN, 3);
    out << '\n';
  }
}

bool write_file(const fs::path& path, const std::function<void(std::ostream&)>& writer) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) writer(out);
  if (out) out.close();
  return static_cast<bool>(out);
}

}  // namespace

ResultFiles write_result_files(const ModelSummary& model, const Simulation& simulation) {
  const fs::path json_file = model.folder / "summary.json";
  if (!write_file(json_file,
                  [&](std::ostream& out) { out << summary(model, simulation).dump(2) << '\n'; }))
    return {ResultFilesStatus::unwritable, json_file.string()};
  const fs::path s11_file = model.folder / "s11.csv";
  if (!write_file(s11_file, [&](std::ostream& out) { write_s11(out, simulation); }))
    return {ResultFilesStatus::unwritable, s11_file.string()};
  for (const SimulatedPattern& simulated : simulation.patterns) {
    const pattern::PatternFigures& p = simulated.figures;
    const fs::path file = model.folder / ("pattern_" + number_text::ghz(p.frequency_hz) + ".csv");
    if (!write_file(file, [&](std::ostream& out) { write_pattern(out, p); }))
      return {ResultFilesStatus::unwritable, file.string()};
  }
  const plots::ChartWrite plotted = write_result_plots(model.folder, simulation);
  switch (plotted.status) {
    case plots::ChartStatus::ok: return {};
    case plots::ChartStatus::unwritable: return {ResultFilesStatus::unwritable, plotted.detail};
    case plots::ChartStatus::faulty:
    case plots::ChartStatus::no_device: return {ResultFilesStatus::chart_refused, plotted.detail};
  }
  return {ResultFilesStatus::chart_refused, plotted.detail};
}

}  // namespace simulation
