/*
 * Turns a list of items into records for a channel, a buffer or a vector. render walks the items
 * once and calls end_record for each finished record; the position that callback returns is where
 * the next record starts. Whole-record channels thus grow one output string, while the other
 * callers take the text inside the callback and reuse the same space. write_record and
 * write_freeform share one static scratch string and enclose delivery between begin_records and
 * finish_records.
 */
#include "textio/record.h"

#include <algorithm>

#include "textio/channel.h"
#include "textio/fields.h"
#include "textio/termination.h"

namespace textio {

namespace {

// Appends one item that renders text (not a skip or a record end).
char* put_item(char* at, const Item& item) {
  // No end pointer is passed on, so rendered_bound must already have made enough room.
  switch (item.kind()) {
    case Item::Kind::literal: return std::copy(item.text().begin(), item.text().end(), at);
    case Item::Kind::text: return put_text(at, item.text(), item.width());
    case Item::Kind::integer: return put_integer(at, item.integer(), item.width());
    case Item::Kind::fixed: return put_fixed(at, item.real(), item.width(), item.decimals());
    case Item::Kind::scientific: return put_scientific(at, item.real());
    default: return at;
  }
}

// Characters a template takes at most: every field renders exactly its
// width, a skip pads only when something follows it, a record end is CR LF.
std::size_t rendered_bound(std::span<const Item> items) {
  // The first 2 are for the CR LF of the last record, which needs no end item. A 2-character
  // literal, a skip of 3 and a field of 4 give 2 + 2 + 3 + 4 = 11.
  std::size_t bound = 2;
  for (const Item& item : items) {
    switch (item.kind()) {
      case Item::Kind::literal: bound += item.text().size(); break;
      case Item::Kind::end_record: bound += 2; break;
      case Item::Kind::keep_line_open: break;
      default: bound += static_cast<std::size_t>(item.width()); break;
    }
  }
  return bound;
}

// Renders records item by item into `out` from `start`, calling
// `end_record(out, record_start, prompt)` at each record end and at the end.
// Returns nothing; `out` holds the rendered text.
template <class EndRecordFn>
void render(std::span<const Item> items, std::string& out, EndRecordFn&& end_record) {
  const std::size_t old_size = out.size();
  // Sized once before any item is written, since items are written through a raw pointer into the
  // string.
  out.resize(old_size + rendered_bound(items));
  std::size_t record = old_size;  // where the current record begins
  std::size_t at = old_size;
  std::size_t column = 0;         // where the next item starts within the record
  bool prompt = false;
  for (const Item& item : items) {
    switch (item.kind()) {
      // A skip only moves the column, so one at the end of a record leaves no trailing blanks.
      case Item::Kind::skip: column += static_cast<std::size_t>(item.width()); continue;
      case Item::Kind::keep_line_open: prompt = true; continue;
      case Item::Kind::end_record:
        // Only the last record can be a prompt, hence false here.
        at = end_record(out, record, at, false);
        record = at;
        column = 0;
        continue;
      default: break;
    }
    // Pays out pending skips: after "ab" and a skip of 3, column is 5 and 3 blanks are filled in.
    // The fill is needed because this space may still hold an earlier record's text.
    if (at - record < column) {
      std::fill(out.begin() + static_cast<std::ptrdiff_t>(at),
                out.begin() + static_cast<std::ptrdiff_t>(record + column), ' ');
      at = record + column;
    }
    at = static_cast<std::size_t>(put_item(out.data() + at, item) - out.data());
    column = at - record;
  }
  // The last record is closed without an end item, so an empty template still gives one empty
  // record, and a trailing end item adds a blank one.
  at = end_record(out, record, at, prompt);
  // Cuts off the unused part of the bound; where the callback returns the record's start, the
  // string goes back to its old size.
  out.resize(at);
}

// Whole records: each followed by CR LF, in place.
std::size_t end_with_cr_lf(std::string& out, std::size_t, std::size_t at, bool) {
  out[at] = '\r';
  out[at + 1] = '\n';
  return at + 2;
}

// Static so that its capacity is kept between calls; each user must clear it first.
std::string& scratch_record() {
  static std::string record;
  return record;
}

}  // namespace

void write_record(int unit, std::initializer_list<Item> items) {
  detail::Channel& channel = detail::channel_for(unit);
  const std::span<const Item> template_items(items.begin(), items.size());
  detail::begin_records(channel);
  if (channel.delivery == detail::Delivery::whole_records) {
    render(template_items, channel.output, end_with_cr_lf);
  } else {
    std::string& scratch = scratch_record();
    scratch.clear();
    render(template_items, scratch,
           [&](std::string& out, std::size_t record, std::size_t at, bool prompt) {
             // The view points into the scratch string, where the next record overwrites it.
             detail::deliver_record(channel, std::string_view(out).substr(record, at - record),
                                    prompt);
             return record;
           });
  }
  detail::finish_records(channel);
}

void write_freeform(int unit, std::initializer_list<FreeValue> values) {
  detail::Channel& channel = detail::channel_for(unit);
  std::string& record = scratch_record();
  record.clear();
  for (const FreeValue& value : values)
    std::visit([&](auto v) { append_freeform(record, v); }, value);
  detail::begin_records(channel);
  detail::deliver_record(channel, record, false);
  detail::finish_records(channel);
}

std::size_t render_into_buffer(std::span<char> buffer, std::initializer_list<Item> items) {
  static std::string scratch;
  scratch.clear();
  std::size_t length = 0;
  render(std::span<const Item>(items.begin(), items.size()), scratch,
         [&](std::string& out, std::size_t record, std::size_t at, bool) {
           length = at - record;
           // The length must be checked before copy_n, which knows nothing of the buffer's size.
           if (length > buffer.size()) report_severe(Diagnostic::record_overflow, 0, "");
           std::copy_n(out.begin() + static_cast<std::ptrdiff_t>(record), length, buffer.begin());
           return record;
         });
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(length), buffer.end(), ' ');
  return length;
}

// Each record is copied out before the next overwrites it, and the last callback decides
// last_is_prompt.
RenderedRecords render_records(std::span<const Item> items) {
  RenderedRecords rendered;
  std::string scratch;
  render(items, scratch, [&](std::string& out, std::size_t record, std::size_t at, bool prompt) {
    rendered.records.push_back(out.substr(record, at - record));
    rendered.last_is_prompt = prompt;
    return record;
  });
  return rendered;
}

}  // namespace textio
