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

#include "textio/fields.h"

namespace textio {

// clang-format off
struct Literal { std::string_view text; };
struct Skip { int columns; };                       // blank unless something follows
struct TextField { std::string_view value; int width; };
struct IntField { std::int32_t value; int width; };
struct FixedField { float value; int width; int decimals; };
struct SciField { float value; };                   // 13 wide, 5 decimals
struct EndRecord {};                                // closes a record, starts a blank one
struct KeepLineOpen {};                             // last item of a prompt template
// clang-format on

// One item of a template, made from any of the kinds above.
class Item {
 public:
  enum class Kind : std::uint8_t {
    literal,
    skip,
    text,
    integer,
    fixed,
    scientific,
    end_record,
    keep_line_open
  };

  constexpr Item(Literal it) : kind_(Kind::literal), room_(it.text.size()), text_(it.text) {}
  constexpr Item(Skip it) : kind_(Kind::skip), room_(columns(it.columns)), width_(it.columns) {}
  constexpr Item(TextField it)
      : kind_(Kind::text), room_(columns(it.width)), text_(it.value), width_(it.width) {}
  constexpr Item(IntField it)
      : kind_(Kind::integer), room_(columns(it.width)), width_(it.width), integer_(it.value) {}
  constexpr Item(FixedField it)
      : kind_(Kind::fixed),
        room_(columns(it.width)),
        width_(it.width),
        decimals_(it.decimals),
        real_(it.value) {}
  constexpr Item(SciField it)
      : kind_(Kind::scientific),
        room_(columns(scientific_width)),
        width_(scientific_width),
        real_(it.value) {}
  constexpr Item(EndRecord) : kind_(Kind::end_record), room_(2) {}  // CR LF at most
  constexpr Item(KeepLineOpen) : kind_(Kind::keep_line_open) {}

  constexpr Kind kind() const { return kind_; }
  constexpr std::string_view text() const { return text_; }    // literal, text field
  constexpr int width() const { return width_; }               // fields; columns of a skip
  constexpr int decimals() const { return decimals_; }         // fixed-point field
  constexpr std::int32_t integer() const { return integer_; }  // integer field
  constexpr float real() const { return real_; }               // fixed-point, scientific
  // Characters the item may take in a record: a field renders exactly its
  // width, a skip pads only when something follows it.
  constexpr std::size_t room() const { return room_; }

 private:
  static constexpr std::size_t columns(int count) {
    return count > 0 ? static_cast<std::size_t>(count) : 0;
  }

  Kind kind_;
  std::size_t room_ = 0;
  std::string_view text_{};
  int width_ = 0;
  int decimals_ = 0;
  std::int32_t integer_ = 0;
  float real_ = 0.0f;
};

using FreeValue = std::variant<std::int32_t, float>;

// Renders the template and delivers every record it gives to the channel.
void write_record(int unit, std::initializer_list<Item> items);

// One record of values in the free-form output layout.
void write_freeform(int unit, std::initializer_list<FreeValue> values);

// The records a template gives, without delivering them.
struct RenderedRecords {
  std::vector<std::string> records;
  bool last_is_prompt = false;
};
RenderedRecords render_records(std::span<const Item> items);

}  // namespace textio
