/*
 * Checks how NYES turns a typed line into 1, -1 or 0, both as its return value and through its
 * argument. The same call is fed from a captured console, where it must echo nothing, and from a
 * parameter file, where it must echo what it read.
 */
#include "antenna/dipole/nyesf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "support/console_capture.h"
#include "support/parameter_file.h"
#include "textio/channel_numbers.h"
#include "textio/files.h"

namespace {

using testsupport::ConsoleCapture;

struct AnswerCase {
  std::string_view line;
  std::int32_t result;
};

// clang-format off
constexpr AnswerCase answer_cases[] = {
    {"", 0},
    {"yes", 1}, {"Yes", 1}, {"y", 1}, {"si", 1}, {"Sure", 1}, {"da", 1}, {"ja", 1},
    {"DA", 1}, {"JA", 1},
    {"no", -1}, {"No", -1}, {"nein", -1}, {"non", -1}, {"n", -1},
    {"oui", 0}, {"ok", 0}, {"true", 0}, {"1", 0},
    {"maybe", 1}, {"dunno", 1},          // non-decisive letters are skipped
    {"ny", -1}, {"yn", 1},               // the first decisive letter wins
    {"   y", 1},                         // leading blanks are skipped
    {"                    y", 0},        // position 21 is not seen
    {"xxxxxxxxxxxxxxxxxxxn", -1},        // position 20 is
    {"\xe9\xff y", 1},                   // characters above 127 are not decisive
};
// clang-format on

TEST(NyesFromConsole, ClassifiesByFirstDecisiveLetterAndEchoesNothing) {
  for (const AnswerCase& answer : answer_cases) {
    SCOPED_TRACE("answer \"" + std::string(answer.line) + "\"");
    ConsoleCapture console(std::string(answer.line) + "\n");
    // 99 is none of the possible answers, so a call that left the argument unset would show.
    std::int32_t result = 99;
    EXPECT_EQ(NYES(result), answer.result);
    EXPECT_EQ(result, answer.result);
    EXPECT_EQ(console.output(), "");
  }
}

TEST(NyesFromConsole, ReadsOneLineAndKeepsNothingFromTheLastCall) {
  // The empty line in the middle must give 0, which a remembered "yes" would turn into 1.
  ConsoleCapture console("yes\n\nno\n");
  std::int32_t result = 0;
  EXPECT_EQ(NYES(result), 1);
  EXPECT_EQ(NYES(result), 0);
  EXPECT_EQ(NYES(result), -1);
}

TEST(NyesFromParameterFile, EchoesTheFirstTwentyCharactersAsOneRecord) {
  ConsoleCapture console;
  testsupport::ParameterFileMode file_mode("yes\n  a much longer answer than twenty, y\n\n");
  std::int32_t result = 0;
  EXPECT_EQ(NYES(result), 1);
  EXPECT_EQ(NYES(result), -1);  // the n of "longer"
  EXPECT_EQ(NYES(result), 0);
  // Each record is a blank, the answer cut or padded to twenty characters, and a carriage return
  // with line feed: "yes" is followed by 17 blanks.
  EXPECT_EQ(console.output(),
            " yes                 \r\n"
            "   a much longer answ\r\n"
            "                     \r\n");
}

}  // namespace
