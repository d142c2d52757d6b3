// Aperture lookup: results, radius tables on the console, run-wide state.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gainmodel/gainmodel.h"
#include "support/console_capture.h"
#include "textio/fields.h"

namespace {

using gainmodel::gain_tables;
using gainmodel::GainTable;

// The result as the dialogue prints it.
std::string shown(float aperture_wl) {
  std::string text;
  textio::append_fixed(text, aperture_wl, 7, 4);
  return text;
}

// The records of redirected console output, each ended by CR LF.
std::vector<std::string> records(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(output.substr(start, end - start));
  }
  EXPECT_EQ(start, output.size()) << "unterminated record in \"" << output << '"';
  return lines;
}

const std::string header = " Flare    Radius";
const std::vector<std::string> rows_at_15 = {" 25.0    1.03482", " 30.0    1.09341",
                                             " 35.0    1.17081", " 40.0    1.30254"};
const std::vector<std::string> rows_at_12 = {" 25.0    0.68092", " 55.0    0.82772"};

constexpr int nothing_written = -1;  // exact-angle path or fitting call

struct LookupCase {
  float flare;
  float gain;
  int rows;                        // radius-table rows, or nothing_written
  std::vector<std::string> known;  // every row, or only the first and the last
  std::string result;
};

class Outrad : public testing::Test {
 protected:
  void SetUp() override { gainmodel::reset_gain_model(); }
};

// Each case is the first lookup of a run, after the fitting call.
TEST_F(Outrad, ReproducesTheLookupTable) {
  const float below_40 = std::nextafter(40.0f, 0.0f);
  const std::vector<LookupCase> cases = {
      {40, 15, nothing_written, {}, " 1.3025"},
      {42, 15, 4, rows_at_15, " 1.3784"},
      {25.5f, 15, 4, rows_at_15, " 1.0408"},
      {35, 17, 2, {" 25.0    1.37935", " 30.0    1.51574"}, " 1.6521"},
      {30, 19, 1, {" 25.0    1.96617"}, " 1.9662"},
      {25, 20.14f, 1, {" 25.0    2.59976"}, " 2.5998"},
      {25, 20.15f, 1, {" 25.0    2.59930"}, " 2.5993"},
      {55, 12.9f, nothing_written, {}, " 1.2054"},
      {54.9f, 12.9f, 6, {" 25.0    0.77184", " 50.0    0.97218"}, " 1.1130"},
      {60, 12, 7, rows_at_12, " 0.8703"},
      {20, 12, 7, rows_at_12, " 0.6379"},
      {30, 21, 0, {}, " 0.0000"},
      {30, 14.15541f, nothing_written, {}, " 0.9500"},
      {30, 10, nothing_written, {}, " 0.5095"},
      {0, 15, nothing_written, {}, " 0.0000"},
      {-0.0f, 15, nothing_written, {}, " 0.0000"},
      {-10, 15, nothing_written, {}, " 0.0000"},
      // One bit away from a tabulated angle interpolates across the angles.
      {below_40, 15, 4, rows_at_15, " 1.3025"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "flare " << c.flare << ", gain " << c.gain);
    gainmodel::reset_gain_model();
    testsupport::ConsoleCapture console;
    EXPECT_EQ(OUTRAD(0.0f, c.gain), 0.0f);
    const float result = OUTRAD(c.flare, c.gain);
    EXPECT_EQ(shown(result), c.result);

    const std::vector<std::string> lines = records(console.output());
    if (c.rows == nothing_written) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 2u + c.rows);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], header);
    if (static_cast<int>(c.known.size()) == c.rows) {
      EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), c.known);
    } else {
      EXPECT_EQ(lines[2], c.known.front());
      EXPECT_EQ(lines.back(), c.known.back());
    }
  }
}

TEST_F(Outrad, EveryTabulatedPointAtItsOwnAngleGivesItsRadiusExactly) {
  testsupport::ConsoleCapture console;
  OUTRAD(0.0f, 0.0f);
  for (const GainTable& t : gain_tables) {
    for (int i = 0; i < t.size; ++i) {
      EXPECT_EQ(OUTRAD(t.angle, t.gain[i]), t.radius[i])
          << t.angle << " degrees, point " << i + 1 << " of " << t.size;
    }
  }
  EXPECT_EQ(console.output(), "");
}

TEST_F(Outrad, FittingCallsOfAnySignFitTheSplines) {
  // The lookup of 42 degrees and 15 dB shows 1.3784 only with fitted splines.
  for (float fitting_flare : {0.0f, -0.0f, -10.0f}) {
    SCOPED_TRACE(testing::Message() << "fitting flare " << fitting_flare);
    gainmodel::reset_gain_model();
    testsupport::ConsoleCapture console;
    EXPECT_EQ(OUTRAD(fitting_flare, 99.0f), 0.0f);
    EXPECT_EQ(shown(OUTRAD(42, 15)), " 1.3784");
  }
}

TEST_F(Outrad, BeforeAnyFitTheTablesArePiecewiseLinear) {
  testsupport::ConsoleCapture console;
  // Halfway between the 30-degree points (14.15541, 0.95) and (14.48246, 1.0).
  EXPECT_EQ(shown(OUTRAD(30, (14.15541f + 14.48246f) / 2)), " 0.9750");
}

TEST_F(Outrad, UsingNoTableReturnsTheRadiusAnEarlierLookupLeft) {
  testsupport::ConsoleCapture console;
  OUTRAD(0.0f, 0.0f);
  OUTRAD(42, 15);  // leaves 1.03482 as the 25-degree radius
  const std::string before = console.output();
  EXPECT_EQ(shown(OUTRAD(30, 21)), " 1.0348");
  EXPECT_EQ(console.output().substr(before.size()), "\r\n" + header + "\r\n");
}

}  // namespace
