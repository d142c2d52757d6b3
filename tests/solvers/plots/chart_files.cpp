/*
 * Reads a chart's SVG and PNG back into plain structures that a test can compare. For the SVG, the
 * XML is parsed into a tree and walked depth first, and each stroked path becomes a colour with
 * its points in page coordinates. For the PNG, the size is taken from the raw header before libpng
 * decodes the pixels. A file that cannot be opened or parsed shows in the returned value, as an
 * error text or as flags left false. Colour queries on both results go through one tolerance test.
 */
#include "chart_files.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace chartfiles {

namespace {

namespace pt = boost::property_tree;

// Compares the sum of the channel differences, so being off by 8 in each channel (24 in all)
// already makes a different colour.
bool same(Rgb a, Rgb b) {
  return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) <
         colour_tolerance;
}

// A failed parse moves on by one character and tries again, which skips letters, brackets, commas
// and percent signs: "rgb(100%,0%,0%)" gives 100, 0, 0.
std::vector<double> numbers_in(const std::string& text) {
  std::vector<double> numbers;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    double value = 0;
    const auto [stop, ec] = std::from_chars(p, end, value);
    if (ec == std::errc()) {
      numbers.push_back(value);
      p = stop;
    } else {
      ++p;
    }
  }
  return numbers;
}

// "rgb(100%,0%,0%)", "rgb(255, 0, 0)" or "#ff0000"; nullopt for "none" and the rest.
std::optional<Rgb> colour_of(const std::string& text) {
  if (text.size() == 7 && text[0] == '#') {
    const auto channel = [&](int at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
    return Rgb{channel(1), channel(3), channel(5)};
  }
  if (!text.starts_with("rgb(")) return std::nullopt;
  const std::vector<double> values = numbers_in(text);
  if (values.size() != 3) return std::nullopt;
  // Percentages are brought to the 0 to 255 range, 20% to 51. The result is rounded because 2.55
  // has no exact binary form and truncation could lose one.
  const double scale = text.find('%') != std::string::npos ? 2.55 : 1;
  const auto channel = [&](double v) { return static_cast<int>(std::lround(v * scale)); };
  return Rgb{channel(values[0]), channel(values[1]), channel(values[2])};
}

// The stroke colour from the style attribute (cairo 1.16) or the stroke attribute (later).
std::optional<Rgb> stroke_of(const pt::ptree& attributes) {
  // The added semicolon lets the search match whole property names, even when stroke is the first
  // property in the style.
  const std::string style = ";" + attributes.get("style", "");
  if (const std::size_t at = style.find(";stroke:"); at != std::string::npos) {
    const std::size_t begin = at + 8;
    // With no closing semicolon find returns npos, and the huge count left after the subtraction
    // makes substr run to the end.
    return colour_of(style.substr(begin, style.find(';', begin) - begin));
  }
  return colour_of(attributes.get("stroke", ""));
}

// Subpaths of the moves and lines of a path's data, through its matrix(a,b,c,d,e,f).
std::vector<std::vector<Point>> lines_of_path(const std::string& data,
                                              const std::string& transform) {
  std::array<double, 6> m{1, 0, 0, 1, 0, 0};
  if (transform.starts_with("matrix(")) {
    const std::vector<double> values = numbers_in(transform);
    if (values.size() == 6) std::copy(values.begin(), values.end(), m.begin());
  }
  std::vector<std::vector<Point>> lines;
  std::istringstream in(data);
  std::string token;
  char command = 0;
  while (in >> token) {
    if (std::isalpha(static_cast<unsigned char>(token[0]))) {
      // A command stays in force for the coordinate pairs after it. Numbers of other commands,
      // such as curves, are still read in pairs but add no points.
      command = token[0];
      if (command == 'M') lines.emplace_back();
      continue;
    }
    double x = 0;
    double y = 0;
    std::from_chars(token.data(), token.data() + token.size(), x);
    if (!(in >> token)) break;
    std::from_chars(token.data(), token.data() + token.size(), y);
    // With matrix(1,0,0,-1,0,600) the point (10, 20) lands at (10, 580).
    if ((command == 'M' || command == 'L') && !lines.empty())
      lines.back().push_back({m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]});
  }
  return lines;
}

void collect(const pt::ptree& node, Svg& svg) {
  for (const auto& [name, child] : node) {
    // Boost keeps an element's attributes in a child of this name, which is not an element itself.
    if (name == "<xmlattr>") continue;
    const pt::ptree attributes = child.get_child("<xmlattr>", pt::ptree());
    if (name == "use" && attributes.get("xlink:href", "").starts_with("#glyph")) ++svg.glyph_uses;
    // A path whose stroke is "none" or absent yields no colour and is left out.
    if (name == "path")
      if (const std::optional<Rgb> colour = stroke_of(attributes))
        svg.strokes.push_back(Stroke{
            *colour, lines_of_path(attributes.get("d", ""), attributes.get("transform", ""))});
    collect(child, svg);
  }
}

}  // namespace

std::vector<std::vector<Point>> Svg::lines_of(Rgb colour) const {
  std::vector<std::vector<Point>> lines;
  for (const Stroke& stroke : strokes)
    if (same(stroke.colour, colour))
      lines.insert(lines.end(), stroke.lines.begin(), stroke.lines.end());
  return lines;
}

Svg read_svg(const std::filesystem::path& file) {
  Svg svg;
  pt::ptree tree;
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      svg.error = "cannot open " + file.string();
      return svg;
    }
    pt::read_xml(in, tree);
  } catch (const pt::xml_parser_error& error) {
    svg.error = error.what();
    return svg;
  }
  for (const auto& [name, child] : tree) {
    if (name.starts_with("<")) continue;  // comments and the like
    svg.root = name;
    svg.width = child.get("<xmlattr>.width", "");
    svg.height = child.get("<xmlattr>.height", "");
    collect(child, svg);
  }
  return svg;
}

std::size_t Png::pixels_near(Rgb colour) const {
  std::size_t found = 0;
  // Adding to i rather than subtracting from the size keeps an empty buffer from wrapping around.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (same({rgb[i], rgb[i + 1], rgb[i + 2]}, colour)) ++found;
  return found;
}

Png read_png(const std::filesystem::path& file) {
  Png png;
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  // The 24 bytes reach just to the end of the height; a shorter file returns with every flag
  // false.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return png;
  constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  png.signature = std::equal(signature.begin(), signature.end(), head.begin());
  // The IHDR chunk comes first: its length (4 bytes), its type, then width and height big-endian.
  const auto big_endian = [&](std::size_t at) {
    // Each byte is widened to unsigned before its shift, so a high top byte cannot run into a sign
    // bit. Bytes 0, 0, 3, 32 give 3 * 256 + 32 = 800.
    return unsigned{head[at]} << 24 | unsigned{head[at + 1]} << 16 | unsigned{head[at + 2]} << 8 |
           unsigned{head[at + 3]};
  };
  if (std::string(head.begin() + 12, head.begin() + 16) == "IHDR") {
    png.header_width = big_endian(16);
    png.header_height = big_endian(20);
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return png;
  // The format must be set between the two libpng calls: it fixes three bytes per pixel, and the
  // buffer size below is computed from it.
  image.format = PNG_FORMAT_RGB;
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  png.decoded = png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return png;
}

}  // namespace chartfiles
