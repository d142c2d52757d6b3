#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/console_capture.h"
#include "textio/textio.h"

namespace {

using namespace textio;

TEST(RecordTemplate, RecordEndsSplitAndSkipsPad) {
  const std::vector<Item> banner{Literal{" Banner"}, EndRecord{}, EndRecord{}, Literal{" Prompt "},
                                 KeepLineOpen{}};
  RenderedRecords r = render_records(banner);
  EXPECT_EQ(r.records, (std::vector<std::string>{" Banner", "", " Prompt "}));
  EXPECT_TRUE(r.last_is_prompt);

  const std::vector<Item> fields{Literal{"a"}, Skip{4}, IntField{7, 2}, Skip{12}};
  r = render_records(fields);
  EXPECT_EQ(r.records, (std::vector<std::string>{"a     7"}));  // a trailing skip adds nothing
  EXPECT_FALSE(r.last_is_prompt);

  const std::vector<Item> block{Literal{"x"}, EndRecord{}};
  EXPECT_EQ(render_records(block).records, (std::vector<std::string>{"x", ""}));

  const std::vector<Item> leading{EndRecord{}, Literal{" text"}};
  EXPECT_EQ(render_records(leading).records, (std::vector<std::string>{"", " text"}));
}

TEST(ConsoleDelivery, RedirectedRecordsAreWholeWithCrLf) {
  testsupport::ConsoleCapture console;
  write_record(console_output_unit, {Literal{" File input? "}, KeepLineOpen{}});
  write_record(console_output_unit, {Literal{" A"}, EndRecord{}, EndRecord{}, Literal{" B"}});
  write_freeform(console_output_unit, {0.5f, 2.0f});
  EXPECT_EQ(console.output(),
            " File input? \r\n A\r\n\r\n B\r\n    5.000000E-01        2.000000\r\n");
}

// On a terminal the first character of a record selects the spacing and is
// not shown; a prompt keeps the cursor on its line until the answer is read.
TEST(ConsoleDelivery, TerminalSpacingCharacters) {
  testsupport::ConsoleCapture console("", true);
  write_record(console_output_unit, {Literal{" one"}});
  write_record(console_output_unit, {Literal{"0two"}});
  write_record(console_output_unit, {Literal{"1three"}});
  write_record(console_output_unit, {Literal{"+four"}});
  write_record(console_output_unit, {EndRecord{}, Literal{" five"}});
  write_freeform(console_output_unit, {0.5f, 2.0f});
  EXPECT_EQ(console.output(), "one\n\ntwo\n\fthree\rfour\n\nfive\n   5.000000E-01        2.000000");
}

TEST(ConsoleDelivery, TerminalPromptThenAnswerThenResult) {
  // The answer arrives from a pipe here, so it is not echoed; the result
  // still starts on the line after the prompt.
  testsupport::ConsoleCapture console("1.5\n", true);
  write_record(console_output_unit, {Literal{" Enter aperture "}, KeepLineOpen{}});
  float value = 0;
  read_values(console_input_unit, {&value});
  write_record(console_output_unit, {Literal{" Result"}});
  EXPECT_EQ(value, 1.5f);
  EXPECT_EQ(console.output(), "Enter aperture \nResult");
}

}  // namespace
