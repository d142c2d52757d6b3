#pragma once

// What the tests read back from the files of a chart: the stroked paths of the SVG in page
// coordinates, and the PNG's header and pixels.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace chartfiles {

struct Point {
  double x = 0;
  double y = 0;
};

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// One stroked path: its colour and its points in page coordinates, a line per subpath.
struct Stroke {
  Rgb colour;
  std::vector<std::vector<Point>> lines;
};

struct Svg {
  std::string error;  // why the file is not well-formed XML, or empty
  std::string root;   // the root element's name
  std::string width;
  std::string height;
  std::vector<Stroke> strokes;
  // cairo writes text as glyph outlines, each character drawn by one <use> element.
  std::size_t glyph_uses = 0;

  // The lines of the strokes within a small distance of the colour.
  std::vector<std::vector<Point>> lines_of(Rgb colour) const;
};

Svg read_svg(const std::filesystem::path& file);

struct Png {
  bool signature = false;  // the eight bytes every PNG starts with
  unsigned header_width = 0;
  unsigned header_height = 0;  // as the IHDR chunk gives them
  bool decoded = false;        // libpng read every pixel
  std::vector<unsigned char> rgb;

  std::size_t pixels_near(Rgb colour) const;
};

Png read_png(const std::filesystem::path& file);

// The colours within this sum of channel differences are taken as the same.
inline constexpr int colour_tolerance = 24;

}  // namespace chartfiles
