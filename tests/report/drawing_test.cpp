// The SVG drawing rendered to PNG by rsvg-convert: the image has the drawing's size and the
// slot-depth chart; pixels at points of the body show metal, air or the background; a file from
// which no horn can be built gives no drawing.

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "geometry_reader/load.h"
#include "horn/body/body.h"
#include "support/console_capture.h"
#include "tool_run.h"

namespace {

struct Colour {
  int r;
  int g;
  int b;
};

struct Image {
  unsigned width = 0;
  unsigned height = 0;
  // Four bytes a pixel, row after row from the top with no padding between rows.
  std::vector<unsigned char> rgba;

  // Pixels within a small distance of the colour (r, g, b).
  int count(int r, int g, int b) const {
    int found = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
      // The differences of the three channels are added up, so the limit of 24 is shared among
      // them; alpha is not looked at.
      if (std::abs(rgba[i] - r) + std::abs(rgba[i + 1] - g) + std::abs(rgba[i + 2] - b) < 24)
        ++found;
    }
    return found;
  }

  // The pixel holding the point (x, y) is within a small distance of the colour.
  bool near(double x, double y, Colour c) const {
    const auto column = static_cast<std::size_t>(std::floor(x));
    const auto row = static_cast<std::size_t>(std::floor(y));
    if (x < 0 || y < 0 || column >= width || row >= height) return false;
    // In an image 1200 wide, the pixel in column 10 of row 2 starts at byte 4 * (2 * 1200 + 10) =
    // 9640.
    const std::size_t i = 4 * (row * width + column);
    return std::abs(rgba[i] - c.r) + std::abs(rgba[i + 1] - c.g) + std::abs(rgba[i + 2] - c.b) < 24;
  }
};

// Any failure gives an image of size 0 with no pixels. The size checks then fail, and near()
// answers false for every point.
Image read_png(const std::filesystem::path& path) {
  Image image;
  png_image png{};
  // libpng refuses to read unless the version is set first.
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
  // The format has to be set before the buffer is sized, because PNG_IMAGE_SIZE depends on it.
  // libpng then converts whatever the file holds to 8-bit RGBA; for 1200 by 600 pixels that is
  // 2,880,000 bytes.
  png.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    image.width = png.width;
    image.height = png.height;
    image.rgba = std::move(pixels);
  }
  png_image_free(&png);
  return image;
}

// The drawing's frame, from the attributes of its half-section group:
// x = origin_x + z * scale, y = origin_y - r * scale.
struct Frame {
  double origin_x = 0;
  double origin_y = 0;
  double scale = 0;
};

// Finds the first name=" in the text and reads the number after it; the 2 skips the equals sign
// and the quote, and stod stops at the closing quote. A missing attribute gives 0, which the pixel
// test catches by asking for a scale above 0.
double attribute(const std::string& svg, const std::string& name) {
  const std::size_t at = svg.find(name + "=\"");
  if (at == std::string::npos) return 0;
  return std::stod(svg.substr(at + name.size() + 2));
}

Frame frame_of(const std::string& svg) {
  return {attribute(svg, "data-origin-x"), attribute(svg, "data-origin-y"),
          attribute(svg, "data-scale")};
}

std::string text_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The background and the two fills that the probes look for; they have to match the colours used
// in the drawing.
constexpr Colour white{255, 255, 255};
constexpr Colour metal{0x8c, 0x96, 0xa3};
constexpr Colour air{0xd4, 0xe8, 0xfb};

class DrawingTest : public ::testing::Test {
 protected:
  // Runs --svg on the file and renders the drawing; its text and image.
  std::pair<std::string, Image> draw(const std::string& file) {
    const reporttest::ToolRun run = reporttest::run_tool(
        {std::string(SOURCE_DIR) + "/" + file, "--svg", "horn.svg"}, directory_);
    EXPECT_EQ(run.status, 0) << run.err;
    // The paths are put in single quotes so that the shell keeps one containing spaces in one
    // piece.
    const std::string command = std::string("'") + RSVG_CONVERT + "' '" +
                                (directory_ / "horn.svg").string() + "' -o '" +
                                (directory_ / "horn.png").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << "rsvg-convert could not render the drawing";
    return {text_of(directory_ / "horn.svg"), read_png(directory_ / "horn.png")};
  }

  // Must stay declared before directory_, which is initialised from its path; members are
  // initialised in the order of declaration.
  testsupport::TempDir work_;
  std::filesystem::path directory_{work_.path()};
};

TEST_F(DrawingTest, RenderedImageHasItsSizeAndTheSlotDepthChart) {
  for (const char* file : {"tests/cases/example_console_mm/expected/files/horn.geo",
                           "tests/report/data/forty_sections_mm.geo",
                           "tests/design_tool/geometry/golden/cm_101_sections_exterior.geo"}) {
    // Names the input file in any failure below, since the loop runs the same checks on each.
    SCOPED_TRACE(file);
    const Image image = draw(file).second;
    EXPECT_EQ(image.width, 1200u);
    EXPECT_EQ(image.height, 600u);
    EXPECT_GT(image.count(0xd8, 0xf0, 0xd8), 1000) << "the λ/4 to λ/2 band";
    // A bar may be drawn in either colour, so the two counts are added and the check does not
    // depend on how many bars have which.
    EXPECT_GT(image.count(0x2e, 0x8b, 0x2e) + image.count(0xc6, 0x28, 0x28), 500)
        << "the slot-depth bars";
  }
}

// Pixels at points of the body, above the axis and mirrored below it.
TEST_F(DrawingTest, PixelsAtPointsOfTheBodyShowMetalAirAndOutside) {
  for (const char* file : {"tests/cases/example_console_mm/expected/files/horn.geo",
                           "tests/horn/body/data/flare45_mm.geo",
                           "tests/cases/nslot10_metres_exterior/expected/files/ten.geo",
                           "tests/cases/undecided_exterior_is_no/expected/files/undecided.geo"}) {
    SCOPED_TRACE(file);
    const geometry_reader::LoadResult loaded =
        geometry_reader::load_file(std::string(SOURCE_DIR) + "/" + file);
    // The probe points are worked out from the body built from the same file, so they follow each
    // horn's own dimensions and no pixel position is written down here.
    const body::BodyBuild build = body::build_body(loaded.evaluated.horn);
    ASSERT_TRUE(build.body);
    const body::HornBody& b = *build.body;
    // The probes use two sections, so each file listed above needs at least that many.
    const body::Section& first = b.sections[0];
    const body::Section& second = b.sections[1];
    const double t = b.ridge;
    struct Probe {
      const char* what;
      body::Point at;
      Colour colour;
    };
    // Most points lie midway between two edges, away from pixels where colours blend. The two
    // background points step just outside the horn: 6 % beyond the front rim's radius, and 3 % of
    // the feed's distance further back. With feed_z at -200 that is -200 - 0.03 * 200 = -206.
    const Probe probes[] = {
        {"inside slot 1",
         {(first.z + first.slot_bottom) / 2, (first.ridge_outer + first.bore_radius) / 2},
         air},
        {"inside ridge 2",
         {(second.z + second.slot_bottom) / 2, second.ridge_inner + t / 2},
         metal},
        {"inside the waveguide's wall",
         {(b.feed_z + first.slot_bottom) / 2, b.waveguide_radius + t / 2},
         metal},
        {"inside the waveguide", {(b.feed_z + first.z) / 2, b.waveguide_radius / 2}, air},
        {"above the front rim", {b.exterior.nodes[1].z / 2, b.exterior.nodes[0].r * 1.06}, white},
        {"behind the feed plane", {b.feed_z - 0.03 * (-b.feed_z), b.waveguide_radius / 2}, white},
    };
    auto [svg, image] = draw(file);
    const Frame frame = frame_of(svg);
    ASSERT_GT(frame.scale, 0) << "no frame in the drawing";
    for (const Probe& probe : probes) {
      // Image rows count downwards, so a radius is subtracted for the upper half and added for the
      // mirrored one. With the axis at 300, a radius of 20 and a scale of 2, the rows are 260 and
      // 340.
      for (const double side : {1.0, -1.0}) {
        const double x = frame.origin_x + probe.at.z * frame.scale;
        const double y = frame.origin_y - side * probe.at.r * frame.scale;
        EXPECT_TRUE(image.near(x, y, probe.colour))
            << probe.what << (side < 0 ? " (mirrored)" : "") << " at pixel " << x << ", " << y;
      }
    }
  }
}

TEST_F(DrawingTest, NoDrawingWhereNoHornCanBeBuilt) {
  const reporttest::ToolRun run = reporttest::run_tool(
      {std::string(SOURCE_DIR) + "/tests/cases/nslot9_feet_negative_ridge_no_exterior/expected/"
                                 "files/nine.geo",
       "--svg", "horn.svg"},
      directory_);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no horn can be built from this file: ridge is -1.5 ft"),
            std::string::npos)
      << run.err;
  // The refusal must come before any output, so not even an empty drawing may be left behind.
  EXPECT_FALSE(std::filesystem::exists(directory_ / "horn.svg"));
}

}  // namespace
