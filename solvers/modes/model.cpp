// The horn's modes and coupling integrals, then its scattering matrix at a frequency.
#include <algorithm>

#include "solvers/modes/face_junction.h"
#include "solvers/modes/modes.h"

namespace modes {

namespace {

Guide bore_guide(const Bore& bore) { return Guide{0.0, bore.radius}; }
Guide slot_guide(const Slot& slot) { return Guide{slot.inner, slot.outer}; }

// The face between bores i and i + 1: the smaller side's modes (with the slot's,
// when there is one) against the larger side's.
Face make_face(const Horn& horn, const Model& model, std::size_t i) {
  const Bore& in = horn.bores[i];
  const Bore& out = horn.bores[i + 1];
  Face face;
  face.widens = out.radius >= in.radius;
  if (!face.widens) {
    face.x = coupling(bore_guide(out), model.bore_modes[i + 1], model.bore_modes[i]);
    face.slot_first = static_cast<std::size_t>(face.x.rows());
    return face;
  }
  const Eigen::MatrixXd bore_x =
      coupling(bore_guide(in), model.bore_modes[i], model.bore_modes[i + 1]);
  face.slot_first = static_cast<std::size_t>(bore_x.rows());
  if (!horn.slots[i]) {
    face.x = bore_x;
    return face;
  }
  const Eigen::MatrixXd slot_x =
      coupling(slot_guide(*horn.slots[i]), model.slot_modes[i], model.bore_modes[i + 1]);
  face.x.resize(bore_x.rows() + slot_x.rows(), bore_x.cols());
  face.x << bore_x, slot_x;
  face.slot_depth = horn.slots[i]->depth;
  return face;
}

}  // namespace

HornModel model_horn(const Horn& horn, int modes_in_widest_bore) {
  HornModel modelled{check_horn(horn, modes_in_widest_bore), {}};
  if (modelled.check.fault != Fault::none) return modelled;
  Model& model = modelled.model;
  const auto widest =
      std::max_element(horn.bores.begin(), horn.bores.end(),
                       [](const Bore& a, const Bore& b) { return a.radius < b.radius; });
  const double cutoff_max = cutoff_limit(bore_guide(*widest), modes_in_widest_bore);
  for (const Bore& bore : horn.bores) {
    model.bore_modes.push_back(guide_modes(bore_guide(bore), cutoff_max));
    model.radii.push_back(bore.radius);
    model.lengths.push_back(bore.length);
  }
  for (const std::optional<Slot>& slot : horn.slots)
    model.slot_modes.push_back(slot ? guide_modes(slot_guide(*slot), cutoff_max)
                                    : std::vector<Mode>{});
  for (std::size_t i = 0; i + 1 < horn.bores.size(); ++i)
    model.faces.push_back(make_face(horn, model, i));
  return modelled;
}

namespace detail {

BoreWaves bore_waves(const Model& model, double k) {
  BoreWaves w;
  for (const std::vector<Mode>& modes : model.bore_modes) {
    w.kz.push_back(axial_wavenumbers(modes, k));
    w.z.push_back(wave_impedances(modes, w.kz.back(), k));
  }
  return w;
}

Gsm face_junction(const Model& model, std::size_t i, double k, const BoreWaves& waves) {
  const Face& face = model.faces[i];
  const std::vector<Eigen::VectorXcd>& z = waves.z;
  if (!face.widens) return reversed(step(face.x, z[i + 1], z[i]));
  if (model.slot_modes[i].empty()) return step(face.x, z[i], z[i + 1]);
  const Eigen::VectorXcd slot_kz = axial_wavenumbers(model.slot_modes[i], k);
  Eigen::VectorXcd z_small(face.x.rows());
  z_small << z[i], wave_impedances(model.slot_modes[i], slot_kz, k);
  return terminate(step(face.x, z_small, z[i + 1]), face.slot_first,
                   shorted(slot_kz, face.slot_depth));
}

}  // namespace detail

Gsm scatter(const Model& model, double frequency) {
  const double k = wavenumber(frequency);
  const detail::BoreWaves waves = detail::bore_waves(model, k);
  Gsm s = uniform(waves.kz[0], model.lengths[0]);
  for (std::size_t i = 0; i < model.faces.size(); ++i)
    s = extended(star(s, detail::face_junction(model, i, k, waves)), waves.kz[i + 1],
                 model.lengths[i + 1]);
  return s;
}

}  // namespace modes
