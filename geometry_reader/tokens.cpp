/*
 * Cuts the text into tokens in one forward pass. The loop skips blanks, notes the position, and
 * lets the first character choose how the token is read; the reader then moves the shared index
 * past it. The first failure ends the pass, with the message left in a member and the position
 * taken from the token begun. Token text is copied, so tokens do not depend on the input staying
 * alive.
 */
#include "geometry_reader/tokens.h"

#include "geometry_reader/lexical.h"

namespace geometry_reader {
namespace {

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  TokenizeResult run() {
    TokenizeResult result;
    while (true) {
      skip_blanks();
      if (at_ >= text_.size()) break;
      Token token;
      token.line = line_;
      token.column = column();
      const TokenizeStatus status = next(token);
      if (status != TokenizeStatus::ok) {
        result.status = status;
        result.error = Diagnostic{token.line, token.column, message_};
        return result;
      }
      result.tokens.push_back(std::move(token));
    }
    result.tokens.push_back(Token{TokenKind::end, "", 0, line_, column()});
    return result;
  }

 private:
  // Counts bytes from 1, a tab being one: index 12 on a line starting at index 10 is column 3.
  int column() const { return static_cast<int>(at_ - line_start_) + 1; }

  void skip_blanks() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\n') {
        ++at_;
        ++line_;
        line_start_ = at_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++at_;
      } else {
        break;
      }
    }
  }

  // Keeps the character as text, which shown_token() prints for punctuation.
  TokenizeStatus single(Token& token, TokenKind kind) {
    token.kind = kind;
    token.text = std::string(1, text_[at_]);
    ++at_;
    return TokenizeStatus::ok;
  }

  TokenizeStatus next(Token& token) {
    const char c = text_[at_];
    switch (c) {
      case '(': return single(token, TokenKind::left_paren);
      case ')': return single(token, TokenKind::right_paren);
      case ',': return single(token, TokenKind::comma);
      case ':': return single(token, TokenKind::colon);
      case '/': return single(token, TokenKind::slash);
      case '"': return quoted(token);
      default: break;
    }
    if (is_name_start(c)) {
      const std::size_t end = scan_name(text_, at_);
      token.kind = TokenKind::name;
      token.text = std::string(text_.substr(at_, end - at_));
      at_ = end;
      return TokenizeStatus::ok;
    }
    if (c == '-' || c == '+' || is_number_start(c)) return number(token);
    message_ = "unexpected " + shown_character(text_, at_);
    return TokenizeStatus::malformed;
  }

  // There are no escapes: the next double quote ends the expression, and "" gives an empty text.
  // Stopping at a line end keeps a forgotten quote from swallowing the lines below.
  TokenizeStatus quoted(Token& token) {
    const std::size_t start = at_ + 1;
    std::size_t end = start;
    while (end < text_.size() && text_[end] != '"' && text_[end] != '\n' && text_[end] != '\r')
      ++end;
    if (end >= text_.size() || text_[end] != '"') {
      message_ = "the expression's closing double quote is missing on this line";
      return TokenizeStatus::malformed;
    }
    token.kind = TokenKind::text;
    token.text = std::string(text_.substr(start, end - start));
    at_ = end + 1;
    return TokenizeStatus::ok;
  }

  TokenizeStatus number(Token& token) {
    std::size_t from = at_;
    const bool negative = text_[from] == '-';
    // scan_number() takes no sign, so it is stepped over here. For "-4.5" the scan yields 4.5, the
    // number becomes -4.5 and the text keeps the minus. A sign followed by a blank or by nothing
    // is malformed, as the scan then finds no digit.
    if (text_[from] == '-' || text_[from] == '+') ++from;
    const ScannedNumber scanned = scan_number(text_, from);
    if (scanned.status != NumberStatus::ok) {
      message_ = scanned.status == NumberStatus::out_of_range
                     ? "number out of range: " + std::string(text_.substr(at_, scanned.end - at_))
                     : "malformed number starting " + shown_character(text_[at_]);
      return TokenizeStatus::malformed;
    }
    token.kind = TokenKind::number;
    token.text = std::string(text_.substr(at_, scanned.end - at_));
    token.number = negative ? -scanned.value : scanned.value;
    at_ = scanned.end;
    return TokenizeStatus::ok;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  // Index of the current line's first character; it must change together with `line_`, or columns
  // would be counted from an earlier line.
  std::size_t line_start_ = 0;
  int line_ = 1;
  std::string message_;
};

}  // namespace

TokenizeResult tokenize_file(std::string_view text) { return Tokenizer(text).run(); }

std::string shown_token(const Token& token) {
  switch (token.kind) {
    case TokenKind::name: return "name '" + token.text + "'";
    case TokenKind::number: return "number " + token.text;
    case TokenKind::text: return "expression \"" + token.text + "\"";
    case TokenKind::end: return "the end of the file";
    default: return "'" + token.text + "'";
  }
}

}  // namespace geometry_reader
