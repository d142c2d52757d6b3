#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geometry_reader/diagnostic.h"

namespace geometry_reader {

// The pieces of the object syntax. Blanks and line ends separate tokens and are not kept;
// each token remembers its line and column.
enum class TokenKind {
  name,         // an object, type, attribute, variable or unit name ("rad_out", "mm")
  number,       // a signed decimal constant ("  4.49689E+01", "-1000", "0.0"), value in `number`
  text,         // a double-quoted expression, `text` without its quotes, one line long
  left_paren,   // (
  right_paren,  // )
  comma,        // ,
  colon,        // :
  slash,        // / (only in the unit "S/m")
  end,          // after the last token
};

struct Token {
  TokenKind kind = TokenKind::end;
  std::string text;  // the token's characters (without the quotes of a text)
  double number = 0;
  int line = 0;
  int column = 0;
};

// Why tokenizing stopped.
enum class TokenizeStatus {
  ok,         // every character belongs to a token or separates two
  malformed,  // a character that starts no token, a double quote without its closing quote on
              // the same line, or a constant such as "1.5x" or "2E+" (see `error`)
};

struct TokenizeResult {
  std::vector<Token> tokens;  // ends with an `end` token when the status is ok
  TokenizeStatus status = TokenizeStatus::ok;
  Diagnostic error;  // where and why, when the status is not ok
};

// Splits a geometry file into tokens. Lines may end with CR LF or with LF alone.
TokenizeResult tokenize_file(std::string_view text);

// "name 'rad_out'", "text \"ref(x3)\"", "')'", "the end of the file": a token in a message.
std::string shown_token(const Token& token);

}  // namespace geometry_reader
