/*
 * Writes the references to sections 1 to nslot, two to a record. Each entry is rendered into a
 * buffer first, so that close_list can patch the last one before it is written.
 */
#include <array>
#include <cstdint>
#include <string_view>

#include "dialogue/design_values.h"
#include "geometry/blocks.h"
#include "geometry/file_syntax.h"
#include "textio/units.h"

namespace geometry::detail {

namespace {

// One entry "ref(axial_corrugation_N)," of the list, rendered into its text.
struct Entry {
  // The prefix takes 22 characters, the number at most 10, the ending 2 and the closing
  // parenthesis 1: 35 in all.
  std::array<char, 40> text;
  int length = 0;

  void render(std::int64_t section) {
    using namespace textio;
    length = static_cast<int>(render_into_buffer(
        text, {Literal{"ref(axial_corrugation_"},
               embedded_number(static_cast<std::int32_t>(section)), Literal{"),"}}));
  }

  // The last entry closes the list with the exterior: "...N)),".
  void close_list() {
    // The trailing comma is overwritten and a new one added, so "5)," becomes "5)),".
    text[static_cast<std::size_t>(length) - 1] = ')';
    text[static_cast<std::size_t>(length)] = ',';
    ++length;
  }

  // Views text directly, so write it before the next render.
  textio::TextField field() const {
    return {std::string_view(text.data(), static_cast<std::size_t>(length)), length};
  }
};

}  // namespace

void write_reference_list() {
  const std::int64_t nslot = design::nslot;
  // Rounded up: 5 slots give 3 records, the last with a single entry, and 0 slots give none.
  const std::int64_t lines = (nslot + 1) / 2;
  Entry first;
  Entry second;
  std::int64_t section = 1;
  for (std::int64_t line = 1; line <= lines; ++line, section += 2) {
    first.render(section);
    if (section == nslot) {
      if (exterior_added()) first.close_list();
      textio::write_record(textio::geometry_unit, {first.field()});
      continue;
    }
    second.render(section + 1);
    if (exterior_added() && section + 1 == nslot) second.close_list();
    textio::write_record(textio::geometry_unit, {first.field(), second.field()});
  }
}

}  // namespace geometry::detail
