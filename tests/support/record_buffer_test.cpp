/*
 * Checks the buffer renderer with a record that leaves room to blank and with one too long, which
 * ends the process.
 */
#include "support/record_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace textio;
using testsupport::render_into_buffer;

TEST(RecordTemplate, RendersIntoABlankedBuffer) {
  std::array<char, 40> buffer;
  // The filler makes any character left unblanked show up in the comparison.
  buffer.fill('#');
  std::size_t length = render_into_buffer(
      buffer, {Literal{"ref(axial_corrugation_"}, IntField{7, 1}, Literal{"),"}});
  // 22 + 1 + 2 characters, which leaves 15 blanks of 40.
  EXPECT_EQ(length, 25u);
  EXPECT_EQ(std::string(buffer.data(), buffer.size()),
            "ref(axial_corrugation_7)," + std::string(15, ' '));
}

TEST(RecordTemplateDeathTest, BufferOverflowEndsTheRun) {
  std::array<char, 4> buffer{};
  EXPECT_EXIT(render_into_buffer(buffer, {Literal{"too long"}}), testing::ExitedWithCode(66),
              "severe \\(66\\): output statement overflows record");
}

}  // namespace
