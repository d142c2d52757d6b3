// The SVG drawing rendered to PNG by rsvg-convert: the image has the drawing's size, is not
// blank, and shows the stepped wall and the slot-depth bars in their colours.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/console_capture.h"
#include "tool_run.h"

namespace {

struct Image {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<unsigned char> rgba;

  // Pixels within a small distance of the colour (r, g, b).
  int count(int r, int g, int b) const {
    int found = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
      if (std::abs(rgba[i] - r) + std::abs(rgba[i + 1] - g) + std::abs(rgba[i + 2] - b) < 24)
        ++found;
    }
    return found;
  }
};

Image read_png(const std::filesystem::path& path) {
  Image image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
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

struct DrawingCase {
  std::string file;  // under the source folder
  bool sections;     // a stepped wall and bars are expected
};

class DrawingTest : public ::testing::Test {
 protected:
  testsupport::TempDir work_;
  std::filesystem::path directory_{work_.path()};
};

TEST_F(DrawingTest, RenderedImageHasItsSizeAndShowsTheHorn) {
  const DrawingCase cases[] = {
      {"tests/cases/example_console_mm/expected/files/horn.geo", true},
      {"tests/report/data/forty_sections_mm.geo", true},
      {"tests/geometry/golden/cm_101_sections_exterior.geo", true},
      {"tests/geometry/golden/m_0_sections_exterior.geo", false},
  };
  for (const DrawingCase& c : cases) {
    SCOPED_TRACE(c.file);
    const reporttest::ToolRun run = reporttest::run_tool(
        {std::string(SOURCE_DIR) + "/" + c.file, "--svg", "horn.svg"}, directory_);
    ASSERT_EQ(run.status, c.sections ? 0 : 2) << run.err;
    const std::string command = std::string("'") + RSVG_CONVERT + "' '" +
                                (directory_ / "horn.svg").string() + "' -o '" +
                                (directory_ / "horn.png").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << "rsvg-convert could not render the drawing";
    const Image image = read_png(directory_ / "horn.png");
    EXPECT_EQ(image.width, 1200u);
    EXPECT_EQ(image.height, 600u);
    const int pixels = static_cast<int>(image.width * image.height);
    const int white = image.count(255, 255, 255);
    EXPECT_GT(pixels - white, pixels / 50) << "the image is nearly blank";
    EXPECT_GT(image.count(0xd8, 0xf0, 0xd8), 1000) << "the λ/4 to λ/2 band";
    if (c.sections) {
      EXPECT_GT(image.count(0x1f, 0x5f, 0xbf), 200) << "the stepped wall";
      EXPECT_GT(image.count(0x2e, 0x8b, 0x2e) + image.count(0xc6, 0x28, 0x28), 500)
          << "the slot-depth bars";
    } else {
      EXPECT_LT(image.count(0x1f, 0x5f, 0xbf), 50) << "a wall drawn without sections";
    }
  }
}

}  // namespace
