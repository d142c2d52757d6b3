/*
 * Turns the text of a geometry file into variable and object blocks. The text is first split into
 * tokens completely; a parser then walks them with a single index, looking at most one token
 * beyond the next. Each grammar method consumes what it recognises and fills the structure its
 * caller passed in. A false return runs straight up through the callers, so the error noted at the
 * first failure is the one reported.
 */
#include "geometry_reader/parser.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "design/length_units.h"
#include "geometry_reader/object_types.h"
#include "geometry_reader/tokens.h"

namespace geometry_reader {
namespace {

// Recursive descent over the tokens of one file; every method returns false after noting the
// first error.
class Parser {
 public:
  // The list must not be empty and must finish with an end token: peek() relies on a last element,
  // and file() stops on that kind.
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  bool file(GeometryFile& out) {
    // The word "ref" is not reserved. The parenthesis after it tells a list entry from a block
    // that happens to be named "ref", as in "ref real_variable (...)".
    while (is_word("ref") && peek(1).kind == TokenKind::left_paren) {
      if (out.list_closed) {
        return fail(peek(), "a scatterer reference follows the entry that closed the list");
      }
      if (!list_entry(out)) return false;
    }
    // Accepted only between the list and the first block. Further down, "scatterers :" would be
    // read as a block name and fail at the colon, where a type is expected.
    if (is_word("scatterers") && peek(1).kind == TokenKind::colon) {
      if (!scatterers_line(out)) return false;
    }
    while (peek().kind != TokenKind::end) {
      if (!block(out)) return false;
    }
    return true;
  }

  const Diagnostic& error() const { return error_; }

 private:
  const Token& peek(std::size_t ahead = 0) const {
    // Clamped to the last token, so looking ahead near the end yields the end token again instead
    // of running out of the vector.
    return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
  }
  const Token& take() {
    const Token& token = peek();
    // The index stays on the last token, so taking the end token repeatedly is harmless. The
    // returned reference stays valid because the vector is not changed after construction.
    if (at_ + 1 < tokens_.size()) ++at_;
    return token;
  }
  bool is_word(std::string_view word) const {
    return peek().kind == TokenKind::name && peek().text == word;
  }

  // Returns false so that callers can write "return fail(...)". It overwrites an earlier error,
  // which is why a caller must stop as soon as something has failed.
  bool fail(const Token& at, std::string message) {
    error_ = Diagnostic{at.line, at.column, std::move(message)};
    return false;
  }
  // Fails on the next token, which is not the `what` expected there.
  bool fail_expected(std::string_view what) {
    return fail(peek(), "expected " + std::string(what) + ", found " + shown_token(peek()));
  }
  bool expect(TokenKind kind, std::string_view what) {
    if (peek().kind != kind) return fail_expected(what);
    take();
    return true;
  }
  bool expect_word(std::string_view word) {
    if (!is_word(word)) return fail_expected("'" + std::string(word) + "'");
    take();
    return true;
  }
  bool expect_name(std::string_view what, Token& out) {
    if (peek().kind != TokenKind::name) return fail_expected(what);
    out = take();
    return true;
  }

  // "ref(name)" with the position of "ref".
  bool reference(ObjectReference& out) {
    const Token start = peek();
    Token name;
    // The chain of || stops at the first step that fails, so no later step consumes tokens or
    // replaces the error.
    if (!expect_word("ref") || !expect(TokenKind::left_paren, "'('") ||
        !expect_name("an object name", name) || !expect(TokenKind::right_paren, "')'")) {
      return false;
    }
    out = ObjectReference{name.text, start.line, start.column};
    return true;
  }

  // "ref(name)," or, closing the list, "ref(name)),".
  bool list_entry(GeometryFile& out) {
    ObjectReference entry;
    if (!reference(entry)) return false;
    // reference() has already taken the parenthesis belonging to "ref(", so in "ref(a))," a second
    // one can only close the list.
    if (peek().kind == TokenKind::right_paren) {
      take();
      out.list_closed = true;
    }
    // The comma is required after the closing entry too.
    if (!expect(TokenKind::comma, "',' after the scatterer reference")) return false;
    out.scatterer_list.push_back(std::move(entry));
    return true;
  }

  // "scatterers : sequence(ref(name))".
  bool scatterers_line(GeometryFile& out) {
    // Taken unchecked, because file() has just seen the word "scatterers" here.
    take();
    if (!expect(TokenKind::colon, "':'") || !expect_word("sequence") ||
        !expect(TokenKind::left_paren, "'('") || !reference(out.scatterers_line) ||
        !expect(TokenKind::right_paren, "')' closing the sequence")) {
      return false;
    }
    out.has_scatterers_line = true;
    return true;
  }

  // Both kinds of block start with a name and a type, and the type decides how the rest is read. A
  // block is added to the result only once it is complete. Names are not compared between blocks.
  bool block(GeometryFile& out) {
    Token name;
    Token type;
    if (!expect_name("the name of a variable or object", name) ||
        !expect_name("the type of '" + name.text + "'", type)) {
      return false;
    }
    if (type.text == variable_type) {
      VariableBlock variable{name.text, name.line, name.column, {}};
      if (!expect(TokenKind::left_paren, "'(' opening the variable") || !expect_word("value") ||
          !expect(TokenKind::colon, "':' after 'value'") ||
          !number_or_expression(variable.value, "the variable's value") ||
          !expect(TokenKind::right_paren, "')' closing the variable")) {
        return false;
      }
      out.variables.push_back(std::move(variable));
      return true;
    }
    const ObjectType* object_type = find_object_type(type.text);
    if (object_type == nullptr) return fail(type, "unknown object type '" + type.text + "'");
    ObjectBlock object{name.text, type.text, name.line, name.column, {}};
    // attributes() returns at the first token that is not a comma, so a forgotten comma between
    // two attributes shows up at this closing parenthesis; hence both signs in the message.
    if (!expect(TokenKind::left_paren, "'(' opening the object") ||
        !attributes(*object_type, object) ||
        !expect(TokenKind::right_paren, "')' or ',' after the attribute")) {
      return false;
    }
    // Possible only after the whole block is read, as attributes may come in any order. The error
    // points at the object's name, and the first one missing in table order is reported.
    for (const AttributeRule& rule : object_type->attributes) {
      if (object.find(rule.name) == nullptr) {
        return fail(name, "object '" + name.text + "' lacks its attribute '" +
                              std::string(rule.name) + "'");
      }
    }
    out.objects.push_back(std::move(object));
    return true;
  }

  // Reads one or more attributes separated by commas. An empty object fails, and so does a comma
  // before the closing parenthesis, because a name must follow each comma.
  bool attributes(const ObjectType& type, ObjectBlock& object) {
    while (true) {
      Token name;
      if (!expect_name("an attribute name", name)) return false;
      const auto rule = std::find_if(type.attributes.begin(), type.attributes.end(),
                                     [&](const AttributeRule& r) { return r.name == name.text; });
      if (rule == type.attributes.end()) {
        return fail(name, "unknown attribute '" + name.text + "' of a " + std::string(type.name));
      }
      // Finds only earlier attributes, since the current one is added after its value has been
      // read.
      if (object.find(name.text) != nullptr) {
        return fail(name, "attribute '" + name.text + "' given twice");
      }
      Attribute attribute{name.text, name.line, name.column, {}};
      if (!expect(TokenKind::colon, "':' after '" + name.text + "'") ||
          !attribute_value(rule->kind, attribute.value)) {
        return false;
      }
      object.attributes.push_back(std::move(attribute));
      if (peek().kind != TokenKind::comma) return true;
      take();
    }
  }

  bool attribute_value(AttributeKind kind, Value& value) {
    switch (kind) {
      case AttributeKind::length:
        // The order matters: number_or_expression() replaces the whole value, so the unit has to
        // be filled in after it.
        return number_or_expression(value, "a number or an expression") && length_unit(value);
      case AttributeKind::count: return number(value);
      case AttributeKind::conductivity: return number(value) && conductivity_unit(value);
      case AttributeKind::unit: return unit_name(value);
      case AttributeKind::table: return table(value);
    }
    return false;
  }

  // Checks the kind of token only. The sign is already part of the token's number, and the value's
  // text keeps the spelling of the file.
  bool number(Value& value) {
    const Token& token = peek();
    if (token.kind != TokenKind::number) return fail_expected("a number");
    value =
        Value{ValueKind::number, token.number, token.text, token.line, token.column, "", 0, 0, {}};
    take();
    return true;
  }

  bool number_or_expression(Value& value, std::string_view what) {
    const Token& token = peek();
    if (token.kind == TokenKind::number) return number(value);
    if (token.kind != TokenKind::text) return fail_expected(what);
    value = Value{ValueKind::expression, 0, token.text, token.line, token.column, "", 0, 0, {}};
    take();
    return true;
  }

  // A length unit name (in, ft, mm, cm, m), taken into `out`.
  bool expect_length_unit(Token& out) {
    if (!expect_name("a length unit (in, ft, mm, cm, m)", out)) return false;
    // `out` is filled before this check, so the message can quote and locate the unknown unit.
    if (!design::metres_per_unit(out.text))
      return fail(out, "unknown length unit '" + out.text + "'");
    return true;
  }

  bool length_unit(Value& value) {
    Token token;
    if (!expect_length_unit(token)) return false;
    value.unit = token.text;
    value.unit_line = token.line;
    value.unit_column = token.column;
    return true;
  }

  // The unit arrives as three tokens, so "S / m" with blanks is accepted as well and stored as
  // "S/m".
  bool conductivity_unit(Value& value) {
    const Token start = peek();
    if (!expect_word("S") || !expect(TokenKind::slash, "'/' in the unit S/m") ||
        !expect_word("m")) {
      return false;
    }
    value.unit = "S/m";
    value.unit_line = start.line;
    value.unit_column = start.column;
    return true;
  }

  bool unit_name(Value& value) {
    Token token;
    if (!expect_length_unit(token)) return false;
    // The name goes into both `text` and `unit`, with the same position for each.
    value = Value{ValueKind::unit_name, 0,          token.text,   token.line, token.column,
                  token.text,           token.line, token.column, {}};
    return true;
  }

  // "table ( rows )": the values of one line make one row of two.
  bool table(Value& value) {
    const Token start = peek();
    if (!expect_word("table") || !expect(TokenKind::left_paren, "'(' opening the table"))
      return false;
    value = Value{ValueKind::table, 0, "", start.line, start.column, "", 0, 0, {}};
    while (peek().kind == TokenKind::number || peek().kind == TokenKind::text) {
      const int line = peek().line;
      std::vector<Value> row;
      while ((peek().kind == TokenKind::number || peek().kind == TokenKind::text) &&
             peek().line == line) {
        Value cell;
        if (!number_or_expression(cell, "a table value")) return false;
        row.push_back(std::move(cell));
      }
      if (row.size() != 2) {
        // The row's tokens are already taken, so a stand-alone token carries the position of its
        // first value to fail().
        return fail(Token{TokenKind::number, "", 0, line, row.front().column},
                    "a table row holds an axial position and a radius, found " +
                        std::to_string(row.size()) + " values");
      }
      value.rows.push_back(std::move(row));
    }
    // A comma or a name among the values ends the loop and is reported here.
    return expect(TokenKind::right_paren, "a table value or ')' closing the table");
  }

  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  Diagnostic error_;
};

}  // namespace

// The pointer leads into `attributes` and is invalid once that vector grows.
const Attribute* ObjectBlock::find(std::string_view attribute) const {
  for (const Attribute& candidate : attributes) {
    if (candidate.name == attribute) return &candidate;
  }
  return nullptr;
}

ParseResult parse_geometry_file(std::string_view text) {
  ParseResult result;
  TokenizeResult tokens = tokenize_file(text);
  // Since tokenizing covers the whole text first, a bad character on the last line is reported
  // ahead of a syntax error on the first.
  if (tokens.status != TokenizeStatus::ok) {
    result.status = ParseStatus::token_error;
    result.error = std::move(tokens.error);
    return result;
  }
  Parser parser(std::move(tokens.tokens));
  if (!parser.file(result.file)) {
    result.status = ParseStatus::syntax_error;
    result.error = parser.error();
    // Drops the blocks read before the error, so a failed parse hands out an empty file.
    result.file = GeometryFile{};
  }
  return result;
}

}  // namespace geometry_reader
