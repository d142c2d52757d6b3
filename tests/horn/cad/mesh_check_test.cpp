// The check made on an STL mesh before it is written: a closed surface turned the right way out
// passes; a missing, doubled, flat or reversed facet is found. Reference: the unit tetrahedron
// (0,0,0), (1,0,0), (0,1,0), (0,0,1), whose volume is 1/6.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "horn/cad/mesh_check.h"

namespace {

using cad::Facet;

const std::array<float, 3> o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

// Each facet counter-clockwise seen from outside.
const std::vector<Facet> tetrahedron = {{o, y, x}, {o, x, z}, {o, z, y}, {x, y, z}};

std::vector<Facet> changed(std::vector<Facet> facets, const auto& change) {
  change(facets);
  return facets;
}

struct MeshCase {
  std::string name;
  std::vector<Facet> facets;
  std::size_t open_edges;
  std::size_t degenerate;
  double volume;
  bool closed;
};

void PrintTo(const MeshCase& c, std::ostream* out) { *out << c.name; }

const std::vector<MeshCase> mesh_cases = {
    {"closed", tetrahedron, 0, 0, 1.0 / 6, true},
    {"inside_out",
     changed(tetrahedron,
             [](auto& f) {
               for (Facet& t : f) std::swap(t[1], t[2]);
             }),
     0, 0, -1.0 / 6, true},
    {"facet_missing", changed(tetrahedron, [](auto& f) { f.pop_back(); }), 3, 0, 0.0, false},
    {"facet_reversed", changed(tetrahedron, [](auto& f) { std::swap(f[3][1], f[3][2]); }), 3, 0,
     -1.0 / 6, false},
    {"facet_doubled", changed(tetrahedron, [](auto& f) { f.push_back(f[3]); }), 3, 0, 1.0 / 3,
     false},
    {"flat_facet",
     changed(tetrahedron,
             [](auto& f) {
               f.push_back({x, x, y});
             }),
     0, 1, 1.0 / 6, false},
    {"empty", {}, 0, 0, 0.0, false},
};

class MeshCheck : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshCheck, FindsOpenEdgesFlatFacetsAndTheVolume) {
  const MeshCase& c = GetParam();
  const cad::MeshCheck check = cad::check_mesh(c.facets);
  EXPECT_EQ(check.open_edges, c.open_edges);
  EXPECT_EQ(check.degenerate, c.degenerate);
  EXPECT_EQ(check.closed(), c.closed);
  EXPECT_NEAR(check.volume_mm3, c.volume, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshCheck, ::testing::ValuesIn(mesh_cases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
