/*
 * Checks parse_geometry_file on text in corrhorn's layout: first a complete small file, then that
 * file with a single line replaced, then cut off inside a block. The tests share one_section, and
 * their expected line numbers and columns are positions in it, so adding or removing a line there
 * shifts them. The parser is expected to give the structure of the file with a position for its
 * parts, keeping expressions as text, and to stop with one status, position and message when the
 * text is malformed.
 */
#include "geometry_reader/parser.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using geometry_reader::ParseStatus;
using geometry_reader::ValueKind;

// A small file in the layout corrhorn writes: one section and the exterior.
constexpr std::string_view one_section =
    "ref(axial_corrugation_1)),\n"
    "  scatterers       : sequence(ref(axial_horn_exterior))\n"
    "nslot  real_variable\n"
    "(\n"
    "  value            :   1\n"
    ")\n"
    "\n"
    "ridge  real_variable\n"
    "(\n"
    "  value            :  -2.54000E-02\n"
    ")\n"
    "\n"
    "axial_corrugation_1  simple_axial_corrugated_section\n"
    "(\n"
    "\n"
    "  input_radius     : \"ref(ridge)\" m ,\n"
    "  slot_width       : \"ref(ridge)\" m ,\n"
    "  slot_depth       : \"ref(slot_depth_1)\" m ,\n"
    "  ridge_thickness  : \"ref(ridge)\" m ,\n"
    "  axial_distance   : \"ref(nslot)\" m ,\n"
    "  number_of_axial_slots : 1,\n"
    "  conductivity     : 33000000.0 S/m\n"
    ")\n"
    "\n"
    "axial_horn_exterior  circular_symmetric_horn_exterior(\n"
    "  length_unit      : m ,\n"
    "  nodes            : table\n"
    "    (\n"
    "\n"
    "    0.0   \"ref(ridge)\"\n"
    "    \"-ref(nslot)\"    \"ref(ridge)\"\n"
    "    ),\n"
    " z_offset         : 0.0 m \n"
    ")\n"
    "\n";

// Puts a carriage return before each newline, so the same expectations can be run on both kinds of
// line end.
std::string with_crlf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(FileParser, ReadsEveryConstructOfTheLayout) {
  // Positions must agree between the two versions, so the carriage return may not count as a line
  // or move a column.
  for (const std::string& text : {std::string(one_section), with_crlf(one_section)}) {
    const geometry_reader::ParseResult result = geometry_reader::parse_geometry_file(text);
    // The indexing below depends on a complete result, so the test stops here on failure; the size
    // checks further down stop it for the same reason.
    ASSERT_EQ(result.status, ParseStatus::ok) << result.error.line << ": " << result.error.message;
    const geometry_reader::GeometryFile& file = result.file;
    ASSERT_EQ(file.scatterer_list.size(), 1u);
    EXPECT_EQ(file.scatterer_list[0].name, "axial_corrugation_1");
    EXPECT_TRUE(file.list_closed);
    ASSERT_TRUE(file.has_scatterers_line);
    EXPECT_EQ(file.scatterers_line.name, "axial_horn_exterior");
    EXPECT_EQ(file.scatterers_line.line, 2);

    ASSERT_EQ(file.variables.size(), 2u);
    EXPECT_EQ(file.variables[0].name, "nslot");
    EXPECT_EQ(file.variables[0].value.kind, ValueKind::number);
    EXPECT_EQ(file.variables[0].value.number, 1);
    EXPECT_EQ(file.variables[1].value.number, -0.0254);
    EXPECT_EQ(file.variables[1].line, 8);

    ASSERT_EQ(file.objects.size(), 2u);
    const geometry_reader::ObjectBlock& section = file.objects[0];
    EXPECT_EQ(section.type, "simple_axial_corrugated_section");
    ASSERT_EQ(section.attributes.size(), 7u);
    // find looks an attribute up by name and is compared with nullptr before it is used.
    const geometry_reader::Attribute* depth = section.find("slot_depth");
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->value.kind, ValueKind::expression);
    // The text is stored without its quotes, while the column is that of the opening quote, 22.
    // slot_depth_1 isn't defined in this file and the parse still succeeds, so references aren't
    // resolved at this stage.
    EXPECT_EQ(depth->value.text, "ref(slot_depth_1)");
    EXPECT_EQ(depth->value.unit, "m");
    EXPECT_EQ(depth->value.line, 18);
    EXPECT_EQ(depth->value.column, 22);
    EXPECT_EQ(section.find("conductivity")->value.unit, "S/m");

    const geometry_reader::ObjectBlock& exterior = file.objects[1];
    // Here m is the value itself and so is found in text; for z_offset it follows a number and is
    // found in unit.
    EXPECT_EQ(exterior.find("length_unit")->value.text, "m");
    const geometry_reader::Value& nodes = exterior.find("nodes")->value;
    ASSERT_EQ(nodes.rows.size(), 2u);
    EXPECT_EQ(nodes.rows[0][0].kind, ValueKind::number);
    EXPECT_EQ(nodes.rows[1][0].text, "-ref(nslot)");
    EXPECT_EQ(nodes.rows[1][1].line, 31);
    EXPECT_EQ(exterior.find("z_offset")->value.unit, "m");
  }
}

TEST(FileParser, ListWithoutExteriorAndNoListAtAll) {
  // The list runs over two lines and goes straight into a variable block with no closing
  // parenthesis. That is accepted and shown by list_closed being false, not by an error.
  const geometry_reader::ParseResult listed = geometry_reader::parse_geometry_file(
      "ref(axial_corrugation_1),ref(axial_corrugation_2),\nref(axial_corrugation_3),\nx  "
      "real_variable\n(\n value : 1\n)\n");
  ASSERT_EQ(listed.status, ParseStatus::ok) << listed.error.message;
  EXPECT_EQ(listed.file.scatterer_list.size(), 3u);
  EXPECT_FALSE(listed.file.list_closed);
  EXPECT_FALSE(listed.file.has_scatterers_line);
  EXPECT_EQ(listed.file.scatterer_list[2].line, 2);

  const geometry_reader::ParseResult bare =
      geometry_reader::parse_geometry_file("x  real_variable\n(\n value : \"1+2\"\n)\n");
  ASSERT_EQ(bare.status, ParseStatus::ok);
  EXPECT_TRUE(bare.file.scatterer_list.empty());
  EXPECT_EQ(bare.file.variables[0].value.text, "1+2");
}

// The one_section file with one line replaced; the error names that line.
struct BrokenLine {
  // Counted from 1 in one_section. The replacement has no newline of its own, because replace_line
  // adds it.
  int line;
  std::string_view replacement;
  ParseStatus status;
  int error_line;  // where the parser stops: a removed line shows as the next token's line
  int column;
  std::string_view message;
};

constexpr BrokenLine broken_lines[] = {
    {3, "nslot  integer_variable", ParseStatus::syntax_error, 3, 8,
     "unknown object type 'integer_variable'"},
    {3, "old content", ParseStatus::syntax_error, 3, 5, "unknown object type 'content'"},
    {5, "  value            :   1 mm", ParseStatus::syntax_error, 5, 26,
     "expected ')' closing the variable"},
    {5, "  worth            :   1", ParseStatus::syntax_error, 5, 3, "expected 'value'"},
    {5, "  value            :   1.5x", ParseStatus::token_error, 5, 24, "malformed number"},
    {5, "  value            : \"ref(ridge)", ParseStatus::token_error, 5, 22,
     "closing double quote"},
    {5, "  value            ; 1", ParseStatus::token_error, 5, 20, "unexpected ';'"},
    {6, "", ParseStatus::syntax_error, 8, 1,
     "expected ')' closing the variable, found name 'ridge'"},
    {16, "  inner_radius     : \"ref(ridge)\" m ,", ParseStatus::syntax_error, 16, 3,
     "unknown attribute 'inner_radius'"},
    {16, "  input_radius     : \"ref(ridge)\" yd ,", ParseStatus::syntax_error, 16, 35,
     "unknown length unit 'yd'"},
    {16, "  input_radius     : \"ref(ridge)\" ,", ParseStatus::syntax_error, 16, 35,
     "expected a length unit"},
    {16, "  slot_width       : \"ref(ridge)\" m ,", ParseStatus::syntax_error, 17, 3,
     "attribute 'slot_width' given twice"},
    {16, "", ParseStatus::syntax_error, 13, 1, "lacks its attribute 'input_radius'"},
    {21, "  number_of_axial_slots : \"1\",", ParseStatus::syntax_error, 21, 27,
     "expected a number"},
    {22, "  conductivity     : 33000000.0 S/cm", ParseStatus::syntax_error, 22, 35, "expected 'm'"},
    {26, "  length_unit      : furlong,", ParseStatus::syntax_error, 26, 22,
     "unknown length unit 'furlong'"},
    {31, "    \"-ref(nslot)\"    \"ref(ridge)\"  1.0", ParseStatus::syntax_error, 31, 5,
     "found 3 values"},
    {1, "ref(axial_corrugation_1)),ref(axial_corrugation_2),", ParseStatus::syntax_error, 1, 27,
     "follows the entry that closed"},
    {1, "ref(axial_corrugation_1))", ParseStatus::syntax_error, 2, 3,
     "expected ',' after the scatterer reference"},
    {2, "  scatterers       : sequence(ref(axial_horn_exterior)", ParseStatus::syntax_error, 3, 1,
     "expected ')' closing the sequence"},
};

// Copies the text and swaps the content of one line, counted from 1. An empty replacement leaves a
// blank line, so the lines after it keep their numbers.
std::string replace_line(std::string_view text, int line, std::string_view replacement) {
  std::string out;
  int current = 1;
  std::size_t start = 0;
  while (start < text.size()) {
    // Each line, the last included, has to end in a newline, as in one_section: without one, end
    // would be npos and end + 1 would wrap start back to 0.
    const std::size_t end = text.find('\n', start);
    const std::string_view content = text.substr(start, end - start);
    out += current == line ? replacement : content;
    out += '\n';
    ++current;
    start = end + 1;
  }
  return out;
}

TEST(FileParser, NamesTheLineOfEveryMalformedConstruct) {
  for (const BrokenLine& c : broken_lines) {
    const std::string text = replace_line(one_section, c.line, c.replacement);
    const geometry_reader::ParseResult result = geometry_reader::parse_geometry_file(text);
    EXPECT_EQ(result.status, c.status) << c.replacement;
    EXPECT_EQ(result.error.line, c.error_line) << c.replacement;
    EXPECT_EQ(result.error.column, c.column) << c.replacement;
    // Only a part of the message is compared, as the table holds the words that tell one error
    // from another.
    EXPECT_NE(result.error.message.find(c.message), std::string::npos)
        << c.replacement << ": " << result.error.message;
  }
}

TEST(FileParser, TextThatEndsInsideABlock) {
  const std::string_view cut = one_section.substr(0, one_section.find("  conductivity"));
  const geometry_reader::ParseResult result = geometry_reader::parse_geometry_file(cut);
  EXPECT_EQ(result.status, ParseStatus::syntax_error);
  EXPECT_EQ(result.error.line, 22);
  EXPECT_NE(result.error.message.find("the end of the file"), std::string::npos)
      << result.error.message;
}

}  // namespace
