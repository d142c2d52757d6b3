#include "textio/record.h"

#include <algorithm>

#include "textio/channel.h"
#include "textio/copy_text.h"
#include "textio/fields.h"

namespace textio {

namespace {

// Characters a template may take; the last record's end is CR LF at most.
std::size_t rendered_bound(std::span<const Item> items) {
  std::size_t bound = 2;
  for (const Item& item : items) bound += item.room();
  return bound;
}

// Renders records item by item onto the end of `out`. At each record end,
// and at the end of the template, `end_record(record, at, prompt)` finishes
// the record that runs from `record` to `at` and returns where the next
// record starts.
template <class EndRecordFn>
void render(std::span<const Item> items, detail::OutputBuffer& out, EndRecordFn&& end_record) {
  char* at = out.prepare(rendered_bound(items));
  char* record = at;       // where the current record begins
  std::size_t column = 0;  // where the next item starts within the record
  bool prompt = false;
  // Blanks up to the column where the next item starts, after a skip.
  auto to_column = [&] {
    if (static_cast<std::size_t>(at - record) < column) {
      std::fill(at, record + column, ' ');
      at = record + column;
    }
  };
  for (const Item& item : items) {
    switch (item.kind()) {
      case Item::Kind::skip: column += item.room(); continue;
      case Item::Kind::keep_line_open: prompt = true; continue;
      case Item::Kind::end_record:
        record = at = end_record(record, at, false);
        column = 0;
        continue;
      case Item::Kind::literal:
        to_column();
        at = detail::copy_text(at, item.text());
        break;
      case Item::Kind::text:
        to_column();
        at = put_text(at, item.text(), item.width());
        break;
      case Item::Kind::integer:
        to_column();
        at = put_integer(at, item.integer(), item.width());
        break;
      case Item::Kind::fixed:
        to_column();
        at = put_fixed(at, item.real(), item.width(), item.decimals());
        break;
      case Item::Kind::scientific:
        to_column();
        at = put_scientific(at, item.real());
        break;
    }
    column = static_cast<std::size_t>(at - record);
  }
  out.commit(end_record(record, at, prompt));
}

// Whole records: each followed by CR LF, in place.
char* end_with_cr_lf(char*, char* at, bool) {
  *at++ = '\r';
  *at++ = '\n';
  return at;
}

detail::OutputBuffer& scratch_buffer() {
  static detail::OutputBuffer buffer;
  buffer.clear();
  return buffer;
}

}  // namespace

void write_record(int unit, std::initializer_list<Item> items) {
  detail::Channel& channel = detail::channel_for(unit);
  const std::span<const Item> template_items(items.begin(), items.size());
  detail::begin_records(channel);
  if (channel.delivery == detail::Delivery::whole_records) {
    render(template_items, channel.output, end_with_cr_lf);
  } else {
    render(template_items, scratch_buffer(), [&](char* record, char* at, bool prompt) {
      detail::deliver_record(
          channel, std::string_view(record, static_cast<std::size_t>(at - record)), prompt);
      return record;
    });
  }
  detail::finish_records(channel);
}

void write_freeform(int unit, std::initializer_list<FreeValue> values) {
  detail::Channel& channel = detail::channel_for(unit);
  detail::OutputBuffer& record = scratch_buffer();
  char* at = record.prepare(values.size() * freeform_real_width);
  for (const FreeValue& value : values)
    at = std::visit([&](auto v) { return put_freeform(at, v); }, value);
  record.commit(at);
  detail::begin_records(channel);
  detail::deliver_record(channel, record.view(), false);
  detail::finish_records(channel);
}

RenderedRecords render_records(std::span<const Item> items) {
  RenderedRecords rendered;
  render(items, scratch_buffer(), [&](char* record, char* at, bool prompt) {
    rendered.records.emplace_back(record, at);
    rendered.last_is_prompt = prompt;
    return record;
  });
  return rendered;
}

}  // namespace textio
