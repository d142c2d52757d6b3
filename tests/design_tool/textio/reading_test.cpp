/*
 * Feeds console text to read_text and read_values through a ConsoleCapture and checks what each
 * call takes from it. Reads consume the captured input in order, one or more whole lines at a
 * time, so the order of calls decides which line a check sees. Input that can't be read ends the
 * process, which is why those cases run as death tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/console_capture.h"
#include "textio/textio.h"

namespace {

using namespace textio;

std::string text_of(std::span<const char> text) { return std::string(text.data(), text.size()); }

TEST(TextRead, FirstCharactersOfOneLineBlankPadded) {
  testsupport::ConsoleCapture console("out.txt\r\n" + std::string(45, 'x') + "\n\n  yes\nno tail");
  std::array<char, 40> name{};
  read_text(console_input_unit, name);
  EXPECT_EQ(text_of(name), "out.txt" + std::string(33, ' '));
  read_text(console_input_unit, name);
  EXPECT_EQ(text_of(name), std::string(40, 'x'));
  // The five x characters beyond the 40-character buffer went with their line, so this read meets
  // the empty line and gives only blanks.
  read_text(console_input_unit, name);
  EXPECT_EQ(text_of(name), std::string(40, ' '));
  std::array<char, 20> answer{};
  read_text(console_input_unit, answer);
  EXPECT_EQ(text_of(answer), "  yes" + std::string(15, ' '));
  read_text(console_input_unit, answer);  // a last line without a line end
  EXPECT_EQ(text_of(answer), "no tail" + std::string(13, ' '));
}

TEST(ValueRead, EachReadStartsOnANewLine) {
  testsupport::ConsoleCapture console("1 2 3\r\n4\r\n");
  std::int32_t a = 0, b = 0, c = 0;
  read_values(console_input_unit, {&a, &b});
  // The unread 3 is dropped with the first line, so c takes the 4.
  read_values(console_input_unit, {&c});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 4);
}

struct FailureCase {
  const char* input;
  const char* diagnostic;
  int status;
};

TEST(ValueReadDeathTest, FailuresNameTheConsoleChannel) {
  // Two integers are requested, so "1\n" runs into the end of input while looking for the second.
  // 3e9 is a well-formed number above the int32 maximum 2147483647, hence 64 and not 59.
  const FailureCase cases[] = {
      {"", "corrhorn: severe \\(24\\): end-of-file during read, unit 5, file CONIN\\$", 24},
      {"1\n", "corrhorn: severe \\(24\\): end-of-file during read, unit 5, file CONIN\\$", 24},
      {"abc\n", "corrhorn: severe \\(59\\): list-directed I/O syntax error, unit 5, file CONIN\\$",
       59},
      {"'7'\n", "corrhorn: severe \\(59\\): list-directed I/O syntax error, unit 5, file CONIN\\$",
       59},
      {"3e9 1\n", "corrhorn: severe \\(64\\): input conversion error, unit 5, file CONIN\\$", 64},
  };
  for (const FailureCase& c : cases) {
    EXPECT_EXIT(
        {
          testsupport::ConsoleCapture console(c.input);
          std::int32_t a = 0;
          std::int32_t b = 0;
          read_values(console_input_unit, {&a, &b});
        },
        testing::ExitedWithCode(c.status), c.diagnostic)
        << c.input;
  }
  EXPECT_EXIT(
      {
        testsupport::ConsoleCapture console("");
        char answer[20];
        read_text(console_input_unit, answer);
      },
      testing::ExitedWithCode(24), "end-of-file during read, unit 5, file CONIN\\$");
}

}  // namespace
