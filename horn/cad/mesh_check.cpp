#include "horn/cad/mesh_check.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace cad {
namespace {

using Corner = std::array<float, 3>;

struct CornerHash {
  std::size_t operator()(const Corner& c) const {
    std::size_t h = 0;
    for (const float x : c)
      h = h * 1000003u ^ std::hash<std::uint32_t>{}(std::bit_cast<std::uint32_t>(x));
    return h;
  }
};

// The corner's number; equal coordinates give equal numbers.
class Corners {
 public:
  std::uint32_t number(const Corner& c) {
    return numbers_.emplace(c, static_cast<std::uint32_t>(numbers_.size())).first->second;
  }

 private:
  std::unordered_map<Corner, std::uint32_t, CornerHash> numbers_;
};

std::uint64_t edge(std::uint32_t from, std::uint32_t to) {
  return (std::uint64_t{from} << 32) | to;
}

// Six times the signed volume of the tetrahedron of the facet and the origin.
double six_volume(const Facet& f) {
  const auto& [a, b, c] = f;
  return double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) -
         double(a[1]) * (double(b[0]) * c[2] - double(b[2]) * c[0]) +
         double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0]);
}

}  // namespace

MeshCheck check_mesh(std::span<const Facet> facets) {
  MeshCheck check;
  check.facets = facets.size();
  Corners corners;
  std::unordered_map<std::uint64_t, int> edges;  // directed edge, times met
  edges.reserve(3 * facets.size());
  double six = 0.0;
  for (const Facet& facet : facets) {
    const std::uint32_t n[3] = {corners.number(facet[0]), corners.number(facet[1]),
                                corners.number(facet[2])};
    if (n[0] == n[1] || n[1] == n[2] || n[2] == n[0]) {
      ++check.degenerate;
      continue;
    }
    for (int i = 0; i < 3; ++i) ++edges[edge(n[i], n[(i + 1) % 3])];
    six += six_volume(facet);
  }
  // Each edge counted once: from its lower corner when met in both senses.
  for (const auto& [key, times] : edges) {
    const auto opposite = edges.find((key << 32) | (key >> 32));
    if (opposite != edges.end() && (key >> 32) > (key & 0xffffffffu)) continue;
    if (times != 1 || opposite == edges.end() || opposite->second != 1) ++check.open_edges;
  }
  check.volume_mm3 = six / 6.0;
  return check;
}

}  // namespace cad
