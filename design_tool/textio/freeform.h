// Free-form reading: values taken from lines in order, whatever their spacing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace textio {

// A variable that receives one value; it keeps its value on a null.
using Target = std::variant<std::int32_t*, float*>;

enum class ReadStatus {
  complete,          // every target got its value or a null, or a slash ended the read
  end_of_input,      // the source ran out of lines while a value was still needed
  syntax_error,      // a value holds a character that no number form allows
  conversion_error,  // a value does not fit its target
};

struct ReadResult {
  ReadStatus status;
  std::size_t targets_done;  // targets settled before the read stopped
};

// Supplies the next line of the source, without its line end; false at the end.
using NextLine = std::function<bool(std::string& line)>;

// Reads values into `targets`, starting at the beginning of the next line.
ReadResult read_list(const NextLine& next_line, std::span<const Target> targets);

// Converts one value's text (no separators in it) into the target.
ReadStatus convert_value(std::string_view text, const Target& target);

}  // namespace textio
