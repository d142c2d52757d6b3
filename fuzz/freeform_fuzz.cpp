// Fuzzes the free-form reader and the text reads with arbitrary bytes.
// The first byte chooses the targets (one bit per target: integer or real)
// and their count; the rest is the source, split into lines.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness.h"
#include "textio/channel_numbers.h"
#include "textio/console.h"
#include "textio/freeform.h"
#include "textio/reading.h"

namespace {

std::vector<std::string> split_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    lines.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return lines;
}

void read_free_form(std::uint8_t shape, std::string_view source) {
  const std::size_t count = 1 + (shape & 0x7);
  std::array<std::int32_t, 8> integers{};
  std::array<float, 8> reals{};
  std::vector<textio::Target> targets;
  for (std::size_t i = 0; i < count; ++i) {
    if (shape & (0x8 << (i % 5)))
      targets.emplace_back(&integers[i]);
    else
      targets.emplace_back(&reals[i]);
  }
  const std::vector<std::string> lines = split_lines(source);
  std::size_t used = 0;
  textio::ReadResult result = textio::read_list(
      [&](std::string& line) {
        if (used == lines.size()) return false;
        line = lines[used++];
        return true;
      },
      targets);
  // The read stops inside the list, and only a complete read settles every target.
  if (result.targets_done > targets.size()) std::abort();
  if (result.status == textio::ReadStatus::end_of_input && used != lines.size()) std::abort();
  if (result.status == textio::ReadStatus::complete && result.targets_done < targets.size()) {
    // Only a slash ends a read early.
    if (source.find('/') == std::string_view::npos) std::abort();
  }
}

// The same bytes as console input, read as a 40-character text and as
// twenty 1-character fields: the run may end (end of input), never crash.
void read_texts(std::string_view source) {
  fuzzing::ScriptedConsole console(source);
  fuzzing::run_to_end([] {
    std::array<char, 40> name{};
    textio::read_text(textio::console_input_unit, name);
    std::array<char, 20> answer{};
    textio::read_text(textio::console_input_unit, answer);
    float value = 0.0f;
    std::int32_t count = 0;
    textio::read_values(textio::console_input_unit, {&value, &count});
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view source(reinterpret_cast<const char*>(data) + 1, size - 1);
  read_free_form(data[0], source);
  // Every blank-separated token as one value, into both kinds of target.
  for (std::size_t start = 0; start < source.size();) {
    std::size_t end = source.find(' ', start);
    if (end == std::string_view::npos) end = source.size();
    std::int32_t integer = 0;
    float real = 0.0f;
    textio::convert_value(source.substr(start, end - start), &integer);
    textio::convert_value(source.substr(start, end - start), &real);
    start = end + 1;
  }
  read_texts(source);
  return 0;
}
