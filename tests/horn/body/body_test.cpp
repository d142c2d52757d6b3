// The body of revolution built from geometry files: its corner points against values worked out
// by corner_points.py from the numbers printed in each file, the metal and air polygons as a
// partition of the region inside the outline, the reasons no horn can be built, and the closing of
// an outline that folds back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "geometry_reader/horn.h"
#include "geometry_reader/load.h"
#include "horn/body/body.h"

namespace {

// Paths are relative to SOURCE_DIR, which horn_of puts in front. The same string is the key under
// which body_of keeps the built body.
constexpr const char* example = "tests/cases/example_console_mm/expected/files/horn.geo";
constexpr const char* example_plain =
    "tests/cases/undecided_exterior_is_no/expected/files/undecided.geo";
constexpr const char* one_section = "tests/cases/nslot1_inches_exterior/expected/files/one.geo";
constexpr const char* ten_sections = "tests/cases/nslot10_metres_exterior/expected/files/ten.geo";
constexpr const char* forty_sections = "tests/report/data/forty_sections_mm.geo";
constexpr const char* flare45 = "tests/horn/body/data/flare45_mm.geo";
constexpr const char* flare45_plain = "tests/horn/body/data/flare45_no_exterior_mm.geo";
constexpr const char* nine_plain =
    "tests/design_tool/geometry/golden/cm_9_sections_no_exterior.geo";

// A failed load is recorded with EXPECT, since ASSERT needs a function that returns nothing; the
// horn is then returned as it stands. The caller gets a copy of its own, which some tests spoil
// before building.
geometry_reader::Horn horn_of(const std::string& file) {
  const geometry_reader::LoadResult loaded =
      geometry_reader::load_file(std::string(SOURCE_DIR) + "/" + file);
  EXPECT_EQ(loaded.status, geometry_reader::LoadStatus::ok) << file << ": " << loaded.detail;
  return loaded.evaluated.horn;
}

// Builds a file's body on first use and keeps it for the rest of the run. The references handed
// out stay valid while other files are added, because std::map does not move its elements on
// insertion.
const body::HornBody& body_of(const std::string& file) {
  static std::map<std::string, body::HornBody> built;
  if (const auto found = built.find(file); found != built.end()) return found->second;
  const body::BodyBuild build = body::build_body(horn_of(file));
  EXPECT_TRUE(build.obstacles.empty()) << file << ": " << build.obstacles.front().name;
  // With no body built, a default HornBody is stored instead, and later calls return it without a
  // second failure. Tests that walk the sections therefore first assert that there are some.
  return built.emplace(file, build.body.value_or(body::HornBody{})).first->second;
}

// The tolerance is 1e-9 relative for values above 1 and 1e-9 absolute below. At -298.166640873 it
// is about 3e-7, well above the rounding of the 12 printed digits; for the horn in metres, with
// radii near 0.01, it is 1e-9 itself.
bool near(double found, double expected) {
  return std::abs(found - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

bool has_vertex(const body::Polygon& polygon, body::Point p) {
  return std::any_of(polygon.begin(), polygon.end(),
                     [&](const body::Point& v) { return near(v.z, p.z) && near(v.r, p.r); });
}

enum class Corner {
  feed,  // (x4, in_waveg): the waveguide's bore at the feed plane
  cut,   // where a folded outline meets the feed plane
  tip,   // ridge N's tip at its outer radius, (z_N, r_N + t)
  slot,  // slot N's bottom at its outer wall, (z_N - d_N, r_(N+1))
  node,  // exterior node K
};

// One expected corner, in the unit of its file. N and K count from 1; feed and cut rows carry 0,
// which is used only in the trace.
struct CornerCase {
  const char* file;
  Corner corner;
  int number;  // N or K
  double z;
  double r;
};

// Rows printed by `python3 tests/horn/body/corner_points.py FILE CORNER...`.
constexpr CornerCase corner_cases[] = {
    // 1 section, inches, exterior folding back.
    {one_section, Corner::feed, 0, -5.79237299777, 0.4},
    {one_section, Corner::tip, 1, -2.79237299777, 0.45},
    {one_section, Corner::slot, 1, -3.10191090691, 1.41634},
    {one_section, Corner::node, 2, -3.20191090691, 1.46634},
    {one_section, Corner::node, 3, -5.85690994529, 0.45},
    // 2 sections, the README example, exterior folding back past the waveguide's end.
    {example, Corner::feed, 0, -212.647183925, 11},
    {example, Corner::cut, 0, -212.647183925, 27.1251366369},
    {example, Corner::tip, 1, -192.647183925, 12},
    {example, Corner::tip, 2, -96.3235919627, 28.98445},
    {example, Corner::slot, 1, -200.634388377, 27.98445},
    {example, Corner::slot, 2, -104.10213588, 44.9689},
    {example, Corner::node, 2, -106.10213588, 45.9689},
    {example, Corner::node, 3, -298.166640873, 12},
    // The same design without the exterior: half a wavelength of waveguide.
    {example_plain, Corner::feed, 0, -207.636783925, 11},
    {example_plain, Corner::cut, 0, -207.636783925, 28.0112856761},
    {example_plain, Corner::node, 3, -298.166640873, 12},
    // 10 sections, metres, exterior.
    {ten_sections, Corner::feed, 0, -0.183934355244, 0.01},
    {ten_sections, Corner::tip, 5, -0.0503606131463, 0.0303838},
    {ten_sections, Corner::slot, 10, -0.0160979496369, 0.0584595},
    {ten_sections, Corner::node, 3, -0.101960877483, 0.011},
    {ten_sections, Corner::node, 4, -0.183934355244, 0.011},
    // 40 sections, millimetres, exterior folding back.
    {forty_sections, Corner::feed, 0, -729.870764077, 11},
    {forty_sections, Corner::cut, 0, -729.870764077, 13.3126587232},
    {forty_sections, Corner::tip, 1, -709.870764077, 11.8},
    {forty_sections, Corner::tip, 40, -17.7467691019, 158.9158},
    {forty_sections, Corner::slot, 20, -380.310866062, 86.444},
    {forty_sections, Corner::slot, 40, -25.3070138501, 161.888},
    {forty_sections, Corner::node, 3, -736.9893704, 11.8},
    // 3 sections at 45 degrees, aperture radius one wavelength, exterior.
    {flare45, Corner::feed, 0, -38.9792, 11},
    {flare45, Corner::tip, 1, -18.9792, 12},
    {flare45, Corner::tip, 3, -6.3264, 24.6528},
    {flare45, Corner::slot, 1, -27.3420698189, 17.3264},
    {flare45, Corner::slot, 3, -14.2755214506, 29.9792},
    {flare45, Corner::node, 2, -16.2755214506, 30.9792},
    {flare45, Corner::node, 3, -34.8753440031, 12},
    {flare45, Corner::node, 4, -38.9792, 12},
};

TEST(BodyTest, CornerPointsMatchTheNumbersPrintedInTheFile) {
  for (const CornerCase& c : corner_cases) {
    SCOPED_TRACE(std::string(c.file) + " corner " + std::to_string(static_cast<int>(c.corner)) +
                 " " + std::to_string(c.number));
    const body::HornBody& horn = body_of(c.file);
    ASSERT_FALSE(horn.sections.empty());
    const body::Point expected{c.z, c.r};
    // Nodes are looked up in the exterior's own list, not among the metal's vertices: node 3 of a
    // folded outline lies behind the feed plane, in the example at -298.17 against -212.65, and is
    // no corner of the metal.
    if (c.corner == Corner::node) {
      const body::Point& node = horn.exterior.nodes.at(static_cast<std::size_t>(c.number - 1));
      EXPECT_TRUE(near(node.z, c.z) && near(node.r, c.r)) << node.z << ", " << node.r;
      continue;
    }
    EXPECT_TRUE(has_vertex(horn.metal, expected)) << "not a vertex of the metal";
    if (c.corner == Corner::feed) {
      EXPECT_TRUE(near(horn.feed_z, c.z) && near(horn.waveguide_radius, c.r));
    }
    if (c.corner == Corner::tip || c.corner == Corner::slot) {
      const body::Section& s = horn.sections.at(static_cast<std::size_t>(c.number - 1));
      EXPECT_EQ(s.number, c.number);
      // The corner is checked a second time through the section's own fields. A section's
      // bore_radius is the inner radius of the next ridge: in the example slot 1 ends at r =
      // 27.98445 and ridge 2's tip lies 1 further out, at 28.98445.
      const body::Point named = c.corner == Corner::tip ? body::Point{s.z, s.ridge_outer}
                                                        : body::Point{s.slot_bottom, s.bore_radius};
      EXPECT_TRUE(near(named.z, c.z) && near(named.r, c.r)) << named.z << ", " << named.r;
      EXPECT_TRUE(has_vertex(s.slot, expected)) << "not a corner of the slot";
    }
  }
}

// Twice the signed area (shoelace); positive counter-clockwise.
double twice_area(const body::Polygon& p) {
  // The square (0,0), (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2, twice its area, with z to the
  // right and r upwards.
  double sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const body::Point& a = p[i];
    const body::Point& b = p[(i + 1) % p.size()];
    sum += a.z * b.r - b.z * a.r;
  }
  return sum;
}

// Even-odd crossing test.
bool inside(const body::Polygon& p, body::Point q) {
  bool in = false;
  // j trails i by one and starts at the last vertex, so the closing edge is tested first. For an
  // empty polygon the loop does not run and the point is outside.
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    // Counts the edges met by a ray from q towards larger z. Comparing both ends with the same
    // strict > counts a vertex level with q once where the outline passes through, and skips edges
    // of constant r, so the division is never by 0.
    if ((p[i].r > q.r) != (p[j].r > q.r) &&
        q.z < p[j].z + (q.r - p[j].r) * (p[i].z - p[j].z) / (p[i].r - p[j].r)) {
      in = !in;
    }
  }
  return in;
}

// Positive when b lies to the left of the line from o to a, negative to the right, 0 on the line.
double cross(body::Point o, body::Point a, body::Point b) {
  return (a.z - o.z) * (b.r - o.r) - (a.r - o.r) * (b.z - o.z);
}

// Two segments that cross or touch.
bool meet(body::Point a, body::Point b, body::Point c, body::Point d) {
  // d1 and d2 tell on which side of cd the ends of ab lie, d3 and d4 the same for cd against ab.
  // Opposite signs in both pairs mean a true crossing.
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  // Touching and overlapping segments have a zero among the four values and are caught here. For
  // (0,0)-(2,0) and (1,0)-(1,1), d3 is 0 and (1,0) lies within the span of the first segment, so
  // they meet.
  auto on = [](body::Point o, body::Point e, body::Point q) {
    return cross(o, e, q) == 0 && std::min(o.z, e.z) <= q.z && q.z <= std::max(o.z, e.z) &&
           std::min(o.r, e.r) <= q.r && q.r <= std::max(o.r, e.r);
  };
  return on(c, d, a) || on(c, d, b) || on(a, b, c) || on(a, b, d);
}

bool simple(const body::Polygon& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Edge i + 1 is left out because it shares a vertex with edge i, which meet would report as
    // touching.
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (meet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  }
  return true;
}

// The outer radius of the outline at z, from its nodes: the front rim back to node 2, the back
// cone to node 3, then the waveguide's wall.
double outline_radius(const body::Exterior& e, double z) {
  const auto& n = e.nodes;
  if (z >= n[1].z) return n[0].r;
  // Reached only with n[2].z <= z < n[1].z, so the divisor is not 0. Halfway along the example's
  // cone, at z = -202.134388, r is (45.9689 + 12) / 2 = 28.98445.
  if (z >= n[2].z) return n[1].r + (z - n[1].z) * (n[2].r - n[1].r) / (n[2].z - n[1].z);
  return n[2].r;
}

TEST(BodyTest, MetalAndAirFillTheOutlineOnceEach) {
  for (const char* file : {one_section, example, example_plain, ten_sections, forty_sections,
                           flare45, flare45_plain, nine_plain}) {
    SCOPED_TRACE(file);
    const body::HornBody& horn = body_of(file);
    ASSERT_FALSE(horn.sections.empty());
    std::vector<const body::Polygon*> parts{&horn.metal, &horn.waveguide};
    for (const body::Section& s : horn.sections) {
      parts.push_back(&s.bore);
      parts.push_back(&s.slot);
    }
    for (const body::Polygon* part : parts) {
      // A positive area fixes the direction and also rules out an empty part.
      EXPECT_GT(twice_area(*part), 0) << "not counter-clockwise";
      EXPECT_FALSE(near(part->front().z, part->back().z) && near(part->front().r, part->back().r))
          << "first vertex repeated";
    }
    EXPECT_TRUE(simple(horn.metal)) << "the metal crosses itself";
    EXPECT_TRUE(horn.slots_outside.empty());
    // Sample points off any edge: inside the outline and behind the aperture, exactly one part
    // holds each; outside, none.
    const double back = horn.feed_z;
    const double top = horn.exterior.nodes[0].r;
    int misplaced = 0;
    constexpr int columns = 401, rows = 151;
    for (int i = 0; i < columns; ++i) {
      for (int j = 0; j < rows; ++j) {
        // The grid overshoots the horn so that points outside are tested too: z runs from 5 % of
        // the length behind the feed plane to nearly 5 % ahead of the aperture, r from just above
        // the axis to almost 1.1 times the rim. For the example z goes from about -223.1 to 10.2
        // in steps of 0.583.
        const body::Point q{back * 1.05 + (-back * 1.1) * (i + 0.3137) / columns,
                            top * 1.1 * (j + 0.2718) / rows};
        const bool in_horn = q.z > back && q.z < 0 && q.r < outline_radius(horn.exterior, q.z);
        const auto holders = std::count_if(parts.begin(), parts.end(),
                                           [&](const body::Polygon* p) { return inside(*p, q); });
        // A gap shows as 0 holders inside the horn, an overlap as 2, a part sticking out as 1
        // outside. They are counted rather than reported one by one, so a bad file gives a single
        // failure for the grid.
        if (holders != (in_horn ? 1 : 0)) ++misplaced;
      }
    }
    EXPECT_EQ(misplaced, 0);
  }
}

TEST(BodyTest, UnitsAndWaveguideLengthAsTheFileStatesThem) {
  EXPECT_EQ(body_of(one_section).mm_per_unit, 25.4);
  EXPECT_EQ(body_of(ten_sections).mm_per_unit, 1000.0);
  EXPECT_EQ(body_of(example).mm_per_unit, 1.0);
  EXPECT_EQ(body_of(example).unit, "mm");
  EXPECT_TRUE(body_of(example).exterior.written);
  EXPECT_FALSE(body_of(example).waveguide_length_assumed);
  EXPECT_EQ(body_of(example).waveguide_length, 20.0);
  // design_wl 29.9792 printed in the file, half of it assumed.
  const body::HornBody& plain = body_of(example_plain);
  EXPECT_FALSE(plain.exterior.written);
  EXPECT_TRUE(plain.waveguide_length_assumed);
  // Half the wavelength is 14.9896, which puts the feed plane at -192.647183925 - 14.9896 =
  // -207.636783925, the feed row of this file; the written 20 of the example puts it at
  // -212.647183925.
  EXPECT_DOUBLE_EQ(plain.waveguide_length, 29.9792 / 2);
  // The assumed exterior is the written one but for the waveguide's length.
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(plain.exterior.nodes[k].z, body_of(example).exterior.nodes[k].z) << k;
    EXPECT_DOUBLE_EQ(plain.exterior.nodes[k].r, body_of(example).exterior.nodes[k].r) << k;
  }
  // The cone through the ridge tips: from (z_1, in_waveg) at the flare to (0, rad_out).
  const body::HornBody& horn = body_of(forty_sections);
  EXPECT_NEAR(
      (horn.cone_aperture.r - horn.cone_throat.r) / (horn.cone_aperture.z - horn.cone_throat.z),
      horn.tan_flare, 1e-12);
  EXPECT_EQ(horn.cone_aperture.z, 0.0);
  // The aperture is the origin of z, which the partition test relies on when it takes q.z < 0 as
  // inside.
  EXPECT_EQ(horn.aperture_z, 0.0);
  EXPECT_EQ(horn.aperture_radius, horn.sections.back().bore_radius);
}

TEST(BodyTest, FoldedOutlineIsClosedAtTheWaveguidesEnd) {
  const body::HornBody& folded = body_of(example);
  EXPECT_TRUE(folded.exterior.folds_back);
  EXPECT_TRUE(folded.closed_at_waveguide_end);
  // No metal behind the feed plane; the cut (x4, 27.1251366369) is followed by (x4, in_waveg).
  for (const body::Point& v : folded.metal) EXPECT_GE(v.z, folded.feed_z);
  // The cut is where the cone from node 2 to node 3 crosses the feed plane: (212.647183925 -
  // 106.10213588) / (298.166640873 - 106.10213588) = 0.554736 of the way, so r = 45.9689 -
  // 0.554736 * 33.9689 = 27.1251.
  const auto cut = std::find_if(
      folded.metal.begin(), folded.metal.end(),
      [&](const body::Point& v) { return near(v.z, -212.647183925) && near(v.r, 27.1251366369); });
  ASSERT_NE(cut, folded.metal.end());
  // The next vertex is read below, so the cut may not be the last one. Its place straight after
  // the cut shows that the closing edge runs down the feed plane to the bore.
  ASSERT_NE(cut + 1, folded.metal.end());
  EXPECT_TRUE(near((cut + 1)->z, folded.feed_z) && near((cut + 1)->r, 11));

  for (const char* file : {ten_sections, flare45}) {
    const body::HornBody& straight = body_of(file);
    EXPECT_FALSE(straight.exterior.folds_back) << file;
    EXPECT_FALSE(straight.closed_at_waveguide_end) << file;
    // Without a fold the metal keeps the outline's own back corners, nodes 3 and 4, instead of a
    // cut.
    EXPECT_TRUE(has_vertex(straight.metal, straight.exterior.nodes[2])) << file;
    EXPECT_TRUE(has_vertex(straight.metal, straight.exterior.nodes[3])) << file;
  }
}

TEST(BodyTest, SlotBottomBehindTheBackConeIsFound) {
  geometry_reader::Horn horn = horn_of(example);
  // Slot 2 20 deep: its bottom at -96.3235919627 - 20; the cone from node 2 (-106.10213588,
  // 45.9689) to node 3 (-298.166640873, 12) is at -111.756263774 where r = rad_out = 44.9689.
  horn.sections[1].slot_depth = 20.0;
  // The changed horn is built directly, since body_of would hand back the body of the unchanged
  // file.
  const body::BodyBuild build = body::build_body(horn);
  // A slot reaching through the outline is no obstacle: the body is still built and the slot is
  // listed in it.
  ASSERT_TRUE(build.body);
  ASSERT_EQ(build.body->slots_outside.size(), 1u);
  const body::SlotOutside& outside = build.body->slots_outside.front();
  EXPECT_EQ(outside.section, 2);
  EXPECT_NEAR(outside.slot_bottom, -116.323591962660, 1e-9);
  EXPECT_NEAR(outside.back, -111.756263773619, 1e-9);
  // Measured along z, not square to the cone: 116.323591962660 - 111.756263773619.
  EXPECT_NEAR(outside.outside_by, 4.567328189041, 1e-9);
}

// One way to spoil the example horn and the obstacle it should give. section is 0 when the fault
// belongs to no single section. value holds the offending number; it is 0 when a value is missing,
// and for a wrong section count it is the number of sections found, 1, not nslot.
struct ObstacleCase {
  const char* what;
  void (*spoil)(geometry_reader::Horn&);
  body::Fault fault;
  const char* name;
  double value;
  int section;
  const char* reason;  // no_horn_reason after "no horn can be built from this file: "
};

// The example is in millimetres: lengths are told with the unit, tan_flare and nslot without.
const ObstacleCase obstacle_cases[] = {
    {"no section", [](geometry_reader::Horn& h) { h.nslot = 0.0; }, body::Fault::too_few_sections,
     "nslot", 0, 0, "nslot is 0; at least 1 section needed"},
    {"negative nslot", [](geometry_reader::Horn& h) { h.nslot = -6.0; },
     body::Fault::too_few_sections, "nslot", -6, 0, "nslot is -6; at least 1 section needed"},
    {"a section missing", [](geometry_reader::Horn& h) { h.sections.pop_back(); },
     body::Fault::section_count, "nslot", 1, 0,
     "nslot is 2 but the file has 1 sections, not numbered 1 to nslot"},
    {"slot width", [](geometry_reader::Horn& h) { h.slot_w = -0.5; }, body::Fault::not_positive,
     "slot_w", -0.5, 0, "slot_w is -0.5 mm; it must be above 0"},
    {"section length", [](geometry_reader::Horn& h) { h.axis_len = 0.0; },
     body::Fault::not_positive, "axis_len", 0, 0, "axis_len is 0 mm; it must be above 0"},
    {"slot depth", [](geometry_reader::Horn& h) { h.sections[1].slot_depth = 0.0; },
     body::Fault::not_positive, "slot_depth_2", 0, 2, "slot_depth_2 is 0 mm; it must be above 0"},
    {"ridge", [](geometry_reader::Horn& h) { h.ridge = -1.0; }, body::Fault::not_positive, "ridge",
     -1, 0, "ridge is -1 mm; it must be above 0"},
    {"waveguide length", [](geometry_reader::Horn& h) { h.waveguide_length = 0.0; },
     body::Fault::not_positive, "waveg_len", 0, 0, "waveg_len is 0 mm; it must be above 0"},
    {"flare", [](geometry_reader::Horn& h) { h.tan_flare = 0.0; }, body::Fault::not_positive,
     "tan_flare", 0, 0, "tan_flare is 0; it must be above 0"},
    {"slot width unknown", [](geometry_reader::Horn& h) { h.slot_w.reset(); },
     body::Fault::missing_value, "slot_w", 0, 0, "slot_w has no value"},
    {"unknown unit", [](geometry_reader::Horn& h) { h.unit = "furlong"; },
     body::Fault::missing_value, "length unit", 0, 0, "the length unit 'furlong' is not known"},
};

TEST(BodyTest, NoHornFromAFileThatCannotDescribeOne) {
  for (const ObstacleCase& c : obstacle_cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy each time, so that one row's damage does not reach the next.
    geometry_reader::Horn horn = horn_of(example);
    c.spoil(horn);
    const body::BodyBuild build = body::build_body(horn);
    EXPECT_FALSE(build.body);
    // One damaged value gives one obstacle. In the first row nslot is 0 while both sections are
    // still there, and yet no section_count fault comes on top.
    ASSERT_EQ(build.obstacles.size(), 1u);
    const body::Obstacle& obstacle = build.obstacles.front();
    EXPECT_EQ(obstacle.fault, c.fault);
    EXPECT_EQ(obstacle.name, c.name);
    EXPECT_EQ(obstacle.value, c.value);
    EXPECT_EQ(obstacle.section, c.section);
    EXPECT_EQ(body::no_horn_reason(obstacle, horn),
              std::string("no horn can be built from this file: ") + c.reason);
  }
}

TEST(BodyTest, NoHornFromTheGoldenFilesWithoutSectionsOrWithANegativeRidge) {
  struct FileCase {
    const char* file;
    body::Fault fault;
    const char* name;
    double value;
  };
  const FileCase cases[] = {
      {"tests/design_tool/geometry/golden/m_0_sections_exterior.geo", body::Fault::too_few_sections,
       "nslot", 0},
      {"tests/cases/negative_nslot_widened/expected/files/neg.geo", body::Fault::too_few_sections,
       "nslot", -6},
      {"tests/cases/nslot9_feet_negative_ridge_no_exterior/expected/files/nine.geo",
       body::Fault::not_positive, "ridge", -1.5},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.file);
    // Loaded directly and not through horn_of, so the load's status is left unchecked; only what
    // build_body makes of the horn counts.
    const geometry_reader::LoadResult loaded =
        geometry_reader::load_file(std::string(SOURCE_DIR) + "/" + c.file);
    const body::BodyBuild build = body::build_body(loaded.evaluated.horn);
    EXPECT_FALSE(build.body);
    // Further obstacles are allowed; the first is compared, so the order in which build_body lists
    // them matters here.
    ASSERT_FALSE(build.obstacles.empty());
    EXPECT_EQ(build.obstacles.front().fault, c.fault);
    EXPECT_EQ(build.obstacles.front().name, c.name);
    EXPECT_EQ(build.obstacles.front().value, c.value);
  }
}

}  // namespace
