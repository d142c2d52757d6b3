// The horn's modes and each face's basis, then its scattering matrix at a frequency.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include "solvers/modes/bore_waves.h"
#include "solvers/modes/edge_face.h"
#include "solvers/modes/modes.h"
#include "solvers/modes/parallel.h"
#include "solvers/modes/reaching_modes.h"
#include "solvers/modes/rim_system.h"

namespace modes {

namespace {

// An inner radius of zero makes the bore a hollow guide; a slot is the ring between its two radii.
Guide bore_guide(const Bore& bore) { return Guide{0.0, bore.radius}; }
Guide slot_guide(const Slot& slot) { return Guide{slot.inner, slot.outer}; }

// The face between bores i and i + 1 of a model of cutoff `cutoff` solved up to k_max.
Face make_face(const Horn& horn, const Model& model, std::size_t i, double cutoff, double k_max,
               ModelCache::SlotProjections* kept) {
  Face face;
  face.widens = widens(horn, i);
  // The basis takes the smaller bore first whichever way the horn runs, so a narrowing face swaps
  // the two: face 2 joins bores 2 and 3, but 3 is `small` where it narrows. A slot is taken up
  // only where the face widens.
  const std::size_t small = face.widens ? i : i + 1, large = face.widens ? i + 1 : i;
  if (face.widens) face.slot = horn.slots[i];
  // Without a positive k_max the cutoff stands in for it, which makes the decay in reaching_cutoff
  // zero.
  const double k = k_max > 0.0 ? k_max : cutoff;
  const detail::Reaching reaching{reaching_cutoff(horn, i, cutoff, k),
                                  reaching_cutoff(horn, i + 1, cutoff, k)};
  face.basis = detail::face_basis(model.radii[small], model.bore_modes[small], model.radii[large],
                                  model.bore_modes[large], face.slot,
                                  face.slot ? model.slot_modes[i] : std::vector<Mode>{}, cutoff,
                                  k_max, reaching, kept);
  return face;
}

}  // namespace

// Equal radii count as widening.
bool widens(const Horn& horn, std::size_t face) {
  return horn.bores[face + 1].radius >= horn.bores[face].radius;
}

// A bore qualifies only between two widening faces, or between one and the horn's end. Bore 0 has
// no face before it, and the positive length also keeps reaching_cutoff from dividing by zero.
bool reaches_across(const Horn& horn, std::size_t bore) {
  if (bore == 0 || !(horn.bores[bore].length > 0.0) || !widens(horn, bore - 1)) return false;
  return bore + 1 == horn.bores.size() || widens(horn, bore);
}

// Zero means that no modes past the count are kept for this bore. Otherwise the result is the
// cutoff whose decay over the bore at k_max is reaching_nepers. With cutoff 500, k_max 300 and
// length 0.01, modes at the count decay by 400 * 0.01 = 4 nepers, which is compared with
// tail_decay_nepers. Lower frequencies decay faster, so k_max is the worst case.
double reaching_cutoff(const Horn& horn, std::size_t bore, double cutoff, double k_max) {
  if (!reaches_across(horn, bore)) return 0.0;
  const double length = horn.bores[bore].length;
  const double decay = std::sqrt(std::max(0.0, cutoff * cutoff - k_max * k_max)) * length;
  if (decay >= tail_decay_nepers) return 0.0;
  const double reach = reaching_nepers / length;
  return std::sqrt(reach * reach + k_max * k_max);
}

// A failed check returns at once with an empty model, so callers must look at the fault first.
HornModel model_horn(const Horn& horn, int modes_in_widest_bore, int threads, double k_max,
                     ModelCache* cache) {
  HornModel modelled{check_horn(horn, modes_in_widest_bore), {}};
  if (modelled.check.fault != Fault::none) return modelled;
  Model& model = modelled.model;
  const auto widest =
      std::max_element(horn.bores.begin(), horn.bores.end(),
                       [](const Bore& a, const Bore& b) { return a.radius < b.radius; });
  // The widest bore sets one cutoff for all the bores, so narrower ones get no modes beyond it.
  const double cutoff_max = cutoff_limit(bore_guide(*widest), modes_in_widest_bore);
  for (const Bore& bore : horn.bores) {
    model.bore_modes.push_back(guide_modes(bore_guide(bore), cutoff_max));
    model.radii.push_back(bore.radius);
    model.lengths.push_back(bore.length);
  }
  // A face without a slot still gets an empty entry, which keeps slot_modes indexed by face. A
  // slot's own limit can raise the shared cutoff but not lower it.
  for (const std::optional<Slot>& slot : horn.slots)
    model.slot_modes.push_back(
        slot ? guide_modes(
                   slot_guide(*slot),
                   std::max(cutoff_max, cutoff_limit(slot_guide(*slot),
                                                     slot_modes_least(modes_in_widest_bore))))
             : std::vector<Mode>{});
  model.faces.resize(horn.bores.size() - 1);
  // Both vectors reach full size before the threads start, since each thread writes its own
  // element and a later resize would move them.
  if (cache) cache->faces.resize(model.faces.size());
  // The widest faces, the costliest, first, so that the threads end together.
  std::vector<std::size_t> order(model.faces.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto width = [&](std::size_t i) { return std::max(model.radii[i], model.radii[i + 1]); };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return width(a) > width(b); });
  detail::for_each_index(static_cast<int>(order.size()), threads, [&](int n) {
    const std::size_t i = order[static_cast<std::size_t>(n)];
    model.faces[i] =
        make_face(horn, model, i, cutoff_max, k_max, cache ? &cache->faces[i] : nullptr);
  });
  return modelled;
}

// Entry i belongs to bore i, between faces i - 1 and i. Entries left empty make coupling_across
// work mode by mode.
void add_reaching_moments(Model& model, int threads, const RimBasis* rim) {
  model.reaching.assign(model.bore_modes.size(), ReachingMoments{});
  detail::for_each_index(static_cast<int>(model.faces.size()), threads, [&](int index) {
    const auto i = static_cast<std::size_t>(index);
    if (i == 0) return;
    const FaceBasis& before = model.faces[i - 1].basis;
    const FaceBasis& after = model.faces[i].basis;
    if (before.large_reaching.empty() || after.small_reaching.empty()) return;
    model.reaching[i] = detail::reaching_moments(
        before.large_reaching, before.large_reaching_x, after.small_reaching,
        after.small_reaching_q, after.first_edge(), model.lengths[i], before.k_max);
  });
  if (rim == nullptr || model.faces.empty()) return;
  // The last bore has no face after it, so the loop above does not reach its entry; the rim's
  // basis takes that place.
  const std::size_t last = model.bore_modes.size() - 1;
  const FaceBasis& before = model.faces.back().basis;
  if (before.large_reaching.empty()) return;
  const detail::RimReaching on_rim =
      detail::rim_reaching(*rim, static_cast<Eigen::Index>(model.bore_modes[last].size()),
                           static_cast<Eigen::Index>(before.large_reaching.size()));
  ReachingMoments& m = model.reaching[last];
  m = detail::reaching_moments(before.large_reaching, before.large_reaching_x, on_rim.modes,
                               on_rim.q, on_rim.offset, model.lengths[last], before.k_max);
  // respond compares these two with its own rim and uses the series only if both match. They are
  // set after the assignment, which replaces the whole entry.
  m.rim_ka_max = rim->ka_max;
  m.rim_guide_modes = rim->guide.size();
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

}  // namespace detail

// Works from the feed outwards: with three bores the chain is bore 0, face 0, bore 1, face 1, bore
// 2, each face joined before the length that follows it.
Gsm scatter(const Model& model, double frequency) {
  const double k = wavenumber(frequency);
  const detail::BoreWaves waves = detail::bore_waves(model, k);
  Gsm s = uniform(waves.kz[0], model.lengths[0]);
  for (std::size_t i = 0; i < model.faces.size(); ++i)
    s = extended(star(s, detail::face_scattering(model, i, k)), waves.kz[i + 1],
                 model.lengths[i + 1]);
  return s;
}

}  // namespace modes
