// The built-in gain tables against their published figures.
#include <gtest/gtest.h>

#include <cmath>

#include "gainmodel/gain_tables.h"

namespace {

using gainmodel::gain_tables;
using gainmodel::GainTable;
using gainmodel::table_count;

// Each table is pinned by its size, end points, limit and radius grid, so a dropped, doubled or
// shifted entry shows even where no single point is checked.
TEST(GainTables, MatchTheirSummary) {
  struct Summary {
    float angle;
    int size;
    float gain_limit;
    float first_gain;
    float last_gain;
    // Radii are kept as whole hundredths so that the grid can be stepped in integers, without
    // adding up float errors of 0.05.
    long first_radius_hundredths;
    long last_radius_hundredths;
  };
  const Summary summary[table_count] = {
      {25, 40, 20.15f, 11.05345f, 20.1353f, 60, 260},
      {30, 32, 18.32f, 10.42598f, 18.32483f, 55, 210},
      {35, 27, 16.9f, 10.38881f, 16.984394f, 55, 185},
      {40, 20, 15.4f, 10.35766f, 15.43236f, 55, 150},
      {45, 18, 14.5f, 10.33245f, 14.50241f, 55, 140},
      {50, 16, 13.1f, 10.31134f, 13.61178f, 55, 130},
      {55, 16, 12.8f, 10.29345f, 12.93101f, 55, 130},
  };
  int total = 0;
  for (int k = 0; k < table_count; ++k) {
    SCOPED_TRACE(testing::Message() << "table " << k + 1);
    const GainTable& t = gain_tables[k];
    const Summary& s = summary[k];
    EXPECT_EQ(t.angle, s.angle);
    EXPECT_EQ(gainmodel::table_angle[k], s.angle);
    // The size indexes the last gain and bounds the loop below, so a wrong one ends the test here.
    ASSERT_EQ(t.size, s.size);
    EXPECT_EQ(t.gain_limit, s.gain_limit);
    EXPECT_EQ(t.gain[0], s.first_gain);
    EXPECT_EQ(t.gain[t.size - 1], s.last_gain);

    // Radii rise in steps of 0.05 from the first to the last; table 1 skips 0.90.
    long expected = s.first_radius_hundredths;
    // Table 1 runs from 0.60 to 2.60, which is 41 steps of 0.05 counted with both ends; leaving
    // out 0.90 gives its 40 points.
    for (int i = 0; i < t.size; ++i, expected += 5) {
      if (k == 0 && expected == 90) expected += 5;
      EXPECT_EQ(std::lround(t.radius[i] * 100), expected) << "point " << i + 1;
    }
    // The loop leaves the expected radius one step past the last point, hence the 5 taken off.
    EXPECT_EQ(expected - 5, s.last_radius_hundredths);
    total += t.size;
  }
  EXPECT_EQ(total, 169);
}

TEST(GainTables, HoldTheNamedPoints) {
  struct Point {
    int table;  // 1 to 7
    int index;  // 1 to size
    float gain;
    float radius;
  };
  const Point points[] = {
      {1, 5, 13.12192f, 0.8f},  {1, 6, 13.64796f, 0.85f}, {1, 7, 14.40188f, 0.95f},
      {1, 40, 20.1353f, 2.6f},  {6, 16, 13.61178f, 1.3f}, {7, 16, 12.93101f, 1.3f},
      {7, 1, 10.29345f, 0.55f}, {2, 9, 14.15541f, 0.95f}, {3, 27, 16.984394f, 1.85f},
  };
  for (const Point& p : points) {
    // Points are numbered from 1 as in the failure messages, the arrays from 0.
    const GainTable& t = gain_tables[p.table - 1];
    EXPECT_EQ(t.gain[p.index - 1], p.gain) << "table " << p.table << " point " << p.index;
    EXPECT_EQ(t.radius[p.index - 1], p.radius) << "table " << p.table << " point " << p.index;
  }
}

TEST(GainTables, KeepTheOrderTheLookupReliesOn) {
  for (int k = 0; k < table_count; ++k) {
    const GainTable& t = gain_tables[k];
    for (int i = 1; i < t.size; ++i) {
      // The rise must be strict: two equal gains would give a spline interval of zero width.
      EXPECT_LT(t.gain[i - 1], t.gain[i]) << "table " << k + 1 << " point " << i + 1;
    }
    // Only the 25-degree limit lies above its last tabulated gain.
    EXPECT_EQ(t.gain_limit > t.gain[t.size - 1], k == 0) << "table " << k + 1;
    // The first table has no narrower neighbour to compare with.
    if (k == 0) continue;
    const GainTable& narrower = gain_tables[k - 1];
    EXPECT_LT(t.gain_limit, narrower.gain_limit) << "table " << k + 1;
    // At every radius both tables hold, the wider angle has the lower gain.
    for (int i = 0; i < t.size; ++i) {
      for (int j = 0; j < narrower.size; ++j) {
        // Radii pair up where both tables hold the same float. Table 2 has 0.55 and 0.90, table 1
        // has neither, so those two points go uncompared there.
        if (narrower.radius[j] == t.radius[i]) {
          EXPECT_LT(t.gain[i], narrower.gain[j]) << "table " << k + 1 << " radius " << t.radius[i];
        }
      }
    }
  }
}

}  // namespace
