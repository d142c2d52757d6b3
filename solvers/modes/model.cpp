// The horn's modes and coupling integrals, then its scattering matrix at a frequency.
#include <algorithm>

#include "solvers/modes/face_junction.h"
#include "solvers/modes/modes.h"
#include "solvers/modes/parallel.h"

namespace modes {

namespace {

Guide bore_guide(const Bore& bore) { return Guide{0.0, bore.radius}; }
Guide slot_guide(const Slot& slot) { return Guide{slot.inner, slot.outer}; }

// The bore's modes beyond its first `count`, up to tail_factor times as many.
std::vector<Mode> tail(const Bore& bore, std::size_t count) {
  const std::vector<Mode> all = guide_modes(
      bore_guide(bore), cutoff_limit(bore_guide(bore), tail_factor * static_cast<int>(count)));
  return {all.begin() + static_cast<std::ptrdiff_t>(count), all.end()};
}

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
    face.tail_modes = tail(in, model.bore_modes[i].size());
    face.tail_x = coupling(bore_guide(out), model.bore_modes[i + 1], face.tail_modes);
    return face;
  }
  const Eigen::MatrixXd bore_x =
      coupling(bore_guide(in), model.bore_modes[i], model.bore_modes[i + 1]);
  face.slot_first = static_cast<std::size_t>(bore_x.rows());
  face.tail_modes = tail(out, model.bore_modes[i + 1].size());
  const Eigen::MatrixXd bore_tail = coupling(bore_guide(in), model.bore_modes[i], face.tail_modes);
  if (!horn.slots[i]) {
    face.x = bore_x;
    face.tail_x = bore_tail;
    return face;
  }
  const Eigen::MatrixXd slot_x =
      coupling(slot_guide(*horn.slots[i]), model.slot_modes[i], model.bore_modes[i + 1]);
  face.x.resize(bore_x.rows() + slot_x.rows(), bore_x.cols());
  face.x << bore_x, slot_x;
  face.slot_depth = horn.slots[i]->depth;
  face.tail_x.resize(face.x.rows(), bore_tail.cols());
  face.tail_x << bore_tail,
      coupling(slot_guide(*horn.slots[i]), model.slot_modes[i], face.tail_modes);
  return face;
}

}  // namespace

HornModel model_horn(const Horn& horn, int modes_in_widest_bore, int threads) {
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
    model.slot_modes.push_back(
        slot ? guide_modes(slot_guide(*slot),
                           std::max(cutoff_max, cutoff_limit(slot_guide(*slot), slot_modes_least)))
             : std::vector<Mode>{});
  model.faces.resize(horn.bores.size() - 1);
  detail::for_each_index(static_cast<int>(model.faces.size()), threads, [&](int i) {
    model.faces[static_cast<std::size_t>(i)] = make_face(horn, model, static_cast<std::size_t>(i));
  });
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

namespace {

// A step with the larger bore's tail, which no wave enters: only the blocks of the bore's own
// modes remain on port 2.
Gsm step_with_tail(const Face& face, const Eigen::VectorXcd& z_small,
                   const Eigen::VectorXcd& z_large, double k) {
  if (face.tail_modes.empty()) return step(face.x, z_small, z_large);
  const Eigen::Index n = face.x.cols(), tail = face.tail_x.cols();
  Eigen::MatrixXd x(face.x.rows(), n + tail);
  x << face.x, face.tail_x;
  Eigen::VectorXcd z(n + tail);
  z << z_large, wave_impedances(face.tail_modes, axial_wavenumbers(face.tail_modes, k), k);
  const Gsm s = step(x, z_small, z);
  return {s.s11, s.s12.leftCols(n), s.s21.topRows(n), s.s22.topLeftCorner(n, n)};
}

}  // namespace

Gsm face_junction(const Model& model, std::size_t i, double k, const BoreWaves& waves) {
  const Face& face = model.faces[i];
  const std::vector<Eigen::VectorXcd>& z = waves.z;
  if (!face.widens) return reversed(step_with_tail(face, z[i + 1], z[i], k));
  if (model.slot_modes[i].empty()) return step_with_tail(face, z[i], z[i + 1], k);
  const Eigen::VectorXcd slot_kz = axial_wavenumbers(model.slot_modes[i], k);
  Eigen::VectorXcd z_small(face.x.rows());
  z_small << z[i], wave_impedances(model.slot_modes[i], slot_kz, k);
  return terminate(step_with_tail(face, z_small, z[i + 1], k), face.slot_first,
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
