// Record templates: a writer names literal texts, column skips and fields
// in order; each template gives one or more records (lines).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace textio {

struct Literal { std::string_view text; };
struct Skip { int columns; };                       // blank unless something follows
struct TextField { std::string_view value; int width; };
struct IntField { std::int32_t value; int width; };
struct FixedField { float value; int width; int decimals; };
struct SciField { float value; };                   // 13 wide, 5 decimals
struct EndRecord {};                                // closes a record, starts a blank one
struct KeepLineOpen {};                             // last item of a prompt template

using Item = std::variant<Literal, Skip, TextField, IntField, FixedField,
                          SciField, EndRecord, KeepLineOpen>;
using FreeValue = std::variant<std::int32_t, float>;

// Renders the template and delivers every record it gives to the channel.
void write_record(int unit, std::initializer_list<Item> items);

// One record of values in the free-form output layout.
void write_freeform(int unit, std::initializer_list<FreeValue> values);

// Renders the template as one record into `buffer` and blanks the rest of it;
// returns the rendered length. A record longer than the buffer ends the run.
std::size_t render_into_buffer(std::span<char> buffer, std::initializer_list<Item> items);

// The records a template gives, without delivering them.
struct RenderedRecords {
  std::vector<std::string> records;
  bool last_is_prompt = false;
};
RenderedRecords render_records(std::span<const Item> items);

}  // namespace textio
