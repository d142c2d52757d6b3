#include "textio/record.h"

#include <algorithm>

#include "textio/channel.h"
#include "textio/fields.h"
#include "textio/termination.h"

namespace textio {

namespace {

// Builds records item by item; `emit(record, prompt)` receives each one.
template <class Emit>
void render(std::span<const Item> items, std::string& record, Emit&& emit) {
  record.clear();
  std::size_t column = 0;  // where the next item starts
  auto place = [&]() {
    if (record.size() < column) record.resize(column, ' ');
  };
  bool prompt = false;
  for (const Item& item : items) {
    std::visit(
        [&](const auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, Skip>) {
            column += static_cast<std::size_t>(it.columns);
            return;
          } else if constexpr (std::is_same_v<T, EndRecord>) {
            emit(std::string_view(record), false);
            record.clear();
            column = 0;
            return;
          } else if constexpr (std::is_same_v<T, KeepLineOpen>) {
            prompt = true;
            return;
          } else {
            place();
            if constexpr (std::is_same_v<T, Literal>) record.append(it.text);
            if constexpr (std::is_same_v<T, TextField>) append_text(record, it.value, it.width);
            if constexpr (std::is_same_v<T, IntField>) append_integer(record, it.value, it.width);
            if constexpr (std::is_same_v<T, FixedField>)
              append_fixed(record, it.value, it.width, it.decimals);
            if constexpr (std::is_same_v<T, SciField>) append_scientific(record, it.value);
            column = record.size();
          }
        },
        item);
  }
  emit(std::string_view(record), prompt);
}

std::string& scratch_record() {
  static std::string record;
  return record;
}

}  // namespace

void write_record(int unit, std::initializer_list<Item> items) {
  detail::Channel& channel = detail::channel_for(unit);
  // The scratch record is reused: the next template may start only after
  // every record of this one is delivered.
  render(std::span<const Item>(items.begin(), items.size()), scratch_record(),
         [&](std::string_view record, bool prompt) {
           detail::deliver_record(channel, record, prompt);
         });
}

void write_freeform(int unit, std::initializer_list<FreeValue> values) {
  detail::Channel& channel = detail::channel_for(unit);
  std::string& record = scratch_record();
  record.clear();
  for (const FreeValue& value : values)
    std::visit([&](auto v) { append_freeform(record, v); }, value);
  detail::deliver_record(channel, record, false);
}

std::size_t render_into_buffer(std::span<char> buffer, std::initializer_list<Item> items) {
  static std::string record;
  std::size_t length = 0;
  bool overflow = false;
  render(std::span<const Item>(items.begin(), items.size()), record,
         [&](std::string_view text, bool) {
           if (text.size() > buffer.size()) {
             overflow = true;
             return;
           }
           std::copy(text.begin(), text.end(), buffer.begin());
           length = text.size();
         });
  if (overflow) report_severe(Diagnostic::record_overflow, 0, "");
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(length), buffer.end(), ' ');
  return length;
}

RenderedRecords render_records(std::span<const Item> items) {
  RenderedRecords rendered;
  std::string record;
  render(items, record, [&](std::string_view text, bool prompt) {
    rendered.records.emplace_back(text);
    rendered.last_is_prompt = prompt;
  });
  return rendered;
}

}  // namespace textio
