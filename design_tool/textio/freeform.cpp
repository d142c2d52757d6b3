/*
 * Parses list-directed input: ListScanner walks the lines and cuts out one value at a time,
 * split_repeat separates a repeat count from it, and classify with the convert functions turns the
 * text into the target's type. read_list drives this and decides what commas, slashes and nulls
 * mean. Targets are filled in order and stay filled when a later value fails. The scanner lives
 * for one read only, so whatever is left on the last line is dropped.
 */
#include "textio/freeform.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace textio {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
// A slash ends a value as well as the read, so "1/2" gives 1 and stops there.
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
}
bool is_truth_letter(char c) { return c == 'T' || c == 't' || c == 'F' || c == 'f'; }

enum class Form { integer, real, truth, invalid };

struct Number {
  Form form = Form::invalid;
  bool truth = false;
  std::string text;           // for from_chars: no "+" sign, exponent letter "e"
  long decimal_exponent = 0;  // rough power of ten of the value, for range
};

// Classifies a value's text by the number forms and prepares its conversion.
Number classify(std::string_view text) {
  Number number;
  if (text.empty()) return number;
  // Only the first letter, after an optional point, decides; the rest is ignored, so "Tx" is true
  // and ".FALSE." is false.
  if (is_truth_letter(text[0]) || (text.size() > 1 && text[0] == '.' && is_truth_letter(text[1]))) {
    number.form = Form::truth;
    char letter = text[0] == '.' ? text[1] : text[0];
    number.truth = letter == 'T' || letter == 't';
    return number;
  }
  std::size_t pos = 0;
  if (text[pos] == '+' || text[pos] == '-') {
    if (text[pos] == '-') number.text.push_back('-');
    ++pos;
  }
  bool point = false;
  // Counts digits on both sides of the point, so that "5." and ".5" pass while "." and "+" stay
  // invalid.
  int digits = 0;
  long leading_digits = 0;  // digits before the point, from the first non-zero
  long zeros_after_point = 0;
  bool significant = false;
  for (; pos < text.size(); ++pos) {
    char c = text[pos];
    if (is_digit(c)) {
      ++digits;
      if (c != '0') significant = true;
      if (!point && significant) ++leading_digits;
      if (point && !significant) ++zeros_after_point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number.text.push_back(c);
  }
  if (digits == 0) return number;
  bool exponent = false;
  long exponent_value = 0;
  if (pos < text.size()) {
    // At least one digit was seen, so pos - 1 is in range. The letter must directly follow a
    // digit: "1.0E5" passes, "1.E5" does not.
    if (!is_exponent_letter(text[pos]) || !is_digit(text[pos - 1])) return number;
    exponent = true;
    number.text.push_back('e');
    ++pos;
    bool negative_exponent = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      negative_exponent = text[pos] == '-';
      number.text.push_back(text[pos]);
      ++pos;
    }
    std::size_t exponent_digits = 0;
    for (; pos < text.size() && is_digit(text[pos]); ++pos, ++exponent_digits) {
      number.text.push_back(text[pos]);
      // Stops growing at nine digits, which keeps the sum below from overflowing; the text keeps
      // the full exponent.
      if (exponent_value < 100000000) exponent_value = exponent_value * 10 + (text[pos] - '0');
    }
    if (exponent_digits == 0 || pos != text.size()) return number;
    if (negative_exponent) exponent_value = -exponent_value;
  }
  // Position of the first non-zero digit plus the exponent: "123.4" gives 2, "0.00123" gives -3,
  // and "0.001E5" gives 5 - 3 = 2.
  number.decimal_exponent =
      exponent_value + (leading_digits > 0 ? leading_digits - 1 : -zeros_after_point - 1);
  number.form = point || exponent ? Form::real : Form::integer;
  return number;
}

// from_chars reports both overflow and underflow as out of range; an
// underflow becomes zero of the value's sign.
template <class F>
ReadStatus convert_real(const Number& number, F& value) {
  const char* first = number.text.data();
  const char* last = first + number.text.size();
  F result{};
  auto [ptr, ec] = std::from_chars(first, last, result);
  if (ec == std::errc::result_out_of_range) {
    // The rough exponent tells the two cases apart: for a float, "1E40" has 40 and is an error,
    // while "1E-50" has -50 and becomes zero.
    if (number.decimal_exponent > 0) return ReadStatus::conversion_error;
    result = number.text.front() == '-' ? -F(0) : F(0);
  } else if (ec != std::errc() || ptr != last) {
    return ReadStatus::syntax_error;
  }
  value = result;
  return ReadStatus::complete;
}

ReadStatus convert_integer(const Number& number, std::int32_t& value) {
  if (number.form == Form::integer) {
    std::int32_t result = 0;
    auto [ptr, ec] =
        std::from_chars(number.text.data(), number.text.data() + number.text.size(), result);
    if (ec == std::errc::result_out_of_range) return ReadStatus::conversion_error;
    if (ec != std::errc()) return ReadStatus::syntax_error;
    value = result;
    return ReadStatus::complete;
  }
  // A real form is accepted for an integer and cut toward zero: "2.9" gives 2 and "-2.9" gives -2.
  // A double holds each 32-bit integer exactly, which a float would not.
  double real = 0.0;
  if (ReadStatus status = convert_real(number, real); status != ReadStatus::complete) return status;
  double truncated = std::trunc(real);
  // Tested after truncation, so "2147483647.9" still fits. The test must come before the cast,
  // which is undefined for a value out of range.
  if (truncated < std::numeric_limits<std::int32_t>::min() ||
      truncated > std::numeric_limits<std::int32_t>::max())
    return ReadStatus::conversion_error;
  value = static_cast<std::int32_t>(truncated);
  return ReadStatus::complete;
}

// One pass over the lines of a read; keeps the position between values.
class ListScanner {
 public:
  // Keeps a reference, so next_line must outlive the scanner. No line is held yet; the first
  // skip_blanks fetches one.
  explicit ListScanner(const NextLine& next_line) : next_line_(next_line) {}

  // Moves to the next non-blank character, across lines; false at the end.
  bool skip_blanks() {
    for (;;) {
      while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
      if (pos_ < line_.size()) return true;
      if (!next_line_(line_)) return false;
      pos_ = 0;
    }
  }
  // Valid only after skip_blanks has returned true, which guarantees a character at pos_.
  char peek() const { return line_[pos_]; }
  void advance() { ++pos_; }
  // The view points into line_ and lasts until skip_blanks fetches another line; read_list is done
  // with it by then.
  std::string_view take_value() {
    std::size_t start = pos_;
    while (pos_ < line_.size() && !ends_value(line_[pos_])) {
      // A quoted text is taken whole, so that its blanks do not split it.
      if (line_[pos_] == '\'' || line_[pos_] == '"') {
        // A quote without a partner runs to the end of the line.
        std::size_t close = line_.find(line_[pos_], pos_ + 1);
        pos_ = close == std::string::npos ? line_.size() : close + 1;
        continue;
      }
      ++pos_;
    }
    return std::string_view(line_).substr(start, pos_ - start);
  }

 private:
  const NextLine& next_line_;
  std::string line_;
  std::size_t pos_ = 0;
};

struct Repeat {
  std::uint64_t count = 1;
  std::string_view value;  // empty: null values
  bool valid = true;
};

// "r*v" or "r*": r copies of v, or r nulls. Any other text is one value.
Repeat split_repeat(std::string_view text) {
  Repeat repeat;
  repeat.value = text;
  std::size_t star = text.find('*');
  if (star == std::string_view::npos) return repeat;
  std::string_view count = text.substr(0, star);
  repeat.value = text.substr(star + 1);
  repeat.count = 0;
  for (char c : count) {
    if (!is_digit(c)) {
      repeat.valid = false;
      return repeat;
    }
    // The cap prevents overflow on long digit strings. The exact count no longer matters there,
    // since read_list stops at the last target.
    if (repeat.count < (std::uint64_t{1} << 40)) repeat.count = repeat.count * 10 + (c - '0');
  }
  // Rejects "*5", which has no count, and "0*5".
  repeat.valid = !count.empty() && repeat.count > 0;
  return repeat;
}

}  // namespace

ReadStatus convert_value(std::string_view text, const Target& target) {
  Number number = classify(text);
  if (number.form == Form::invalid) return ReadStatus::syntax_error;
  if (number.form == Form::truth) {
    // A truth value is stored as a number in either target type: -1 for true, 0 for false.
    std::visit([&](auto* t) { *t = number.truth ? -1 : 0; }, target);
    return ReadStatus::complete;
  }
  if (auto* integer = std::get_if<std::int32_t*>(&target))
    return convert_integer(number, **integer);
  return convert_real(number, *std::get<float*>(target));
}

ReadResult read_list(const NextLine& next_line, std::span<const Target> targets) {
  ListScanner lines(next_line);
  std::size_t done = 0;
  bool after_value = false;  // a value was read and no comma has followed it yet
  while (done < targets.size()) {
    // A line end is no separator: "1," with two targets goes on to the next line for the second.
    if (!lines.skip_blanks()) return {ReadStatus::end_of_input, done};
    char c = lines.peek();
    // The remaining targets keep what they held, and done counts only those before the slash.
    if (c == '/') return {ReadStatus::complete, done};
    if (c == ',') {
      lines.advance();
      // "1,,3" shows both cases: the first comma closes the 1, the second stands for a null, and 3
      // goes to the third target.
      if (after_value) {
        after_value = false;  // the separator after a value
      } else {
        ++done;  // a null value: the target keeps what it held
      }
      continue;
    }
    Repeat repeat = split_repeat(lines.take_value());
    if (!repeat.valid) return {ReadStatus::syntax_error, done};
    // Surplus copies are dropped: "5*0" with three targets left sets three.
    for (std::uint64_t copy = 0; copy < repeat.count && done < targets.size(); ++copy) {
      if (!repeat.value.empty()) {
        ReadStatus status = convert_value(repeat.value, targets[done]);
        if (status != ReadStatus::complete) return {status, done};
      }
      ++done;
    }
    // Also set after a null repeat, so in "2*,7" the comma only separates and 7 goes to the third
    // target.
    after_value = true;
  }
  return {ReadStatus::complete, done};
}

}  // namespace textio
