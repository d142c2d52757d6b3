/*
 * Turns the text of an expression into a flat list of nodes by recursive descent, then computes
 * its value from that list. A grammar rule appends its own node after those of its operands, so
 * when it returns true the last node stands for what it read, and the caller finds its index as
 * size() - 1. A rule that fails returns false, and its callers return at once; the first failure
 * recorded is the one reported. Evaluation is a single forward loop over the nodes, with a lookup
 * supplied by the caller for variables.
 */
#include "geometry_reader/expression.h"

#include <cmath>
#include <set>
#include <utility>

#include "geometry_reader/lexical.h"

namespace geometry_reader {
namespace {

// Bounds the recursion of the parser: a level passes through several functions, so a long run of
// '(' or '-' could otherwise exhaust the stack.
constexpr int max_depth = 200;

// Serves for one run(), which moves the nodes out. It keeps a view of the text, so the text must
// outlive it.
class ExpressionParser {
 public:
  ExpressionParser(std::string_view text, int line, int first_column)
      : text_(text), line_(line), first_column_(first_column) {}

  ExpressionParse run() {
    ExpressionParse result;
    // sum() stops without failing at the first character it cannot use, so anything left over is
    // an error here: "2)" has an unmatched ')' and "2 3" lacks an operator.
    if (sum() && !at_end()) {
      if (text_[at_] == ')') {
        fail_at(at_, ExpressionStatus::syntax_error, "')' without a matching '('");
      } else {
        misplaced();
      }
    }
    result.status = status_;
    if (status_ != ExpressionStatus::ok) {
      result.error = error_;
    } else {
      result.expression = std::move(expression_);
    }
    return result;
  }

 private:
  static bool is_operand_start(char c) {
    return is_name_start(c) || c == '(' || is_number_start(c);
  }

  int column(std::size_t at) const { return first_column_ + static_cast<int>(at); }

  // Keeps the first failure only, and returns false so that a rule can report and fail in one
  // statement.
  bool fail_at(std::size_t at, ExpressionStatus status, std::string message) {
    if (status_ == ExpressionStatus::ok) {
      status_ = status;
      error_ = Diagnostic{line_, column(at), std::move(message)};
    }
    return false;
  }

  void skip_blanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  // Once this has returned false, `at_` is on a character that is not blank, so callers may index
  // the text.
  bool at_end() {
    skip_blanks();
    return at_ >= text_.size();
  }
  // Takes `c` when it is the next character.
  bool accept(char c) {
    if (at_end() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  // Operands are indexes, not pointers, because the vector may move its nodes as it grows; -1
  // stands for no operand.
  int add(ExprKind kind, std::size_t at, int left, int right) {
    ExprNode node;
    node.kind = kind;
    node.line = line_;
    node.column = column(at);
    node.left = left;
    node.right = right;
    expression_.nodes.push_back(std::move(node));
    return static_cast<int>(expression_.nodes.size()) - 1;
  }

  // Counts one level of nesting for as long as it lives.
  class Nesting {
   public:
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    int& depth_;
  };

  // Called after Nesting has counted the level, so level 200 passes and 201 fails. Each unary()
  // counts: "2" takes one level, "(2)" two and "exp(2)" three, as exp adds its own.
  bool deep_enough(std::size_t at) {
    if (depth_ <= max_depth) return true;
    return fail_at(at, ExpressionStatus::too_deep,
                   "expression nested more than " + std::to_string(max_depth) + " levels deep");
  }

  // sum := product (('+' | '-') product)*
  bool sum() {
    if (!product()) return false;
    // The index is taken before the right operand adds its nodes. Making each result the next left
    // operand groups from the left: "8-3-2" becomes 8, 3, -, 2, - and gives 3, not 7.
    int left = static_cast<int>(expression_.nodes.size()) - 1;
    while (!at_end() && (text_[at_] == '+' || text_[at_] == '-')) {
      const std::size_t at = at_;
      const ExprKind kind = text_[at_] == '+' ? ExprKind::add : ExprKind::subtract;
      ++at_;
      if (!product()) return false;
      left = add(kind, at, left, static_cast<int>(expression_.nodes.size()) - 1);
    }
    return true;
  }

  // product := unary (('*' | '/') unary)*
  bool product() {
    if (!unary()) return false;
    int left = static_cast<int>(expression_.nodes.size()) - 1;
    while (!at_end() && (text_[at_] == '*' || text_[at_] == '/')) {
      const std::size_t at = at_;
      const ExprKind kind = text_[at_] == '*' ? ExprKind::multiply : ExprKind::divide;
      ++at_;
      if (!unary()) return false;
      left = add(kind, at, left, static_cast<int>(expression_.nodes.size()) - 1);
    }
    return true;
  }

  // unary := '-' unary | power
  bool unary() {
    Nesting nesting(depth_);
    if (!deep_enough(at_)) return false;
    if (!at_end() && text_[at_] == '-') {
      const std::size_t at = at_;
      ++at_;
      // The operand goes down to power() before negate is added: "-2^2" becomes 2, 2, ^, negate.
      if (!unary()) return false;
      add(ExprKind::negate, at, static_cast<int>(expression_.nodes.size()) - 1, -1);
      return true;
    }
    return power();
  }

  // power := primary ('^' unary)?
  bool power() {
    if (!primary()) return false;
    const int base = static_cast<int>(expression_.nodes.size()) - 1;
    if (!at_end() && text_[at_] == '^') {
      const std::size_t at = at_;
      ++at_;
      // The exponent is read by unary(), which admits "2^-1" and comes back here for a further
      // '^'. "2^3^2" becomes 2, 3, 2, ^, ^, so 3^2 is computed first.
      if (!unary()) return false;
      add(ExprKind::power, at, base, static_cast<int>(expression_.nodes.size()) - 1);
    }
    return true;
  }

  // primary := number | 'ref' '(' name ')' | 'exp' '(' sum ')' | '(' sum ')'
  bool primary() {
    if (at_end()) {
      return fail_at(
          at_, ExpressionStatus::syntax_error,
          "expected a number, ref(...), exp(...) or '(', found the end of the expression");
    }
    const std::size_t at = at_;
    const char c = text_[at_];
    if (c == '(') {
      ++at_;
      if (!sum()) return false;
      return closing(at);
    }
    if (is_number_start(c)) return constant();
    if (is_name_start(c)) return function();
    if (c == ')' || c == '+' || c == '*' || c == '/' || c == '^') {
      return fail_at(at, ExpressionStatus::syntax_error,
                     "expected a number, ref(...), exp(...) or '(' before " + shown_character(c));
    }
    return fail_at(at, ExpressionStatus::unexpected_character,
                   "unexpected " + shown_character(text_, at));
  }

  bool closing(std::size_t opening) {
    if (accept(')')) return true;
    // At the end of the text the error stands where ')' was due, so the message adds the column of
    // the '(' that is still open.
    if (at_end()) {
      return fail_at(at_, ExpressionStatus::syntax_error,
                     "missing ')' for the '(' at column " + std::to_string(column(opening)));
    }
    return misplaced();
  }

  // Fails on the character at `at_`, where an operator, ')' or the end was due.
  bool misplaced() {
    const char c = text_[at_];
    if (is_operand_start(c)) {
      return fail_at(at_, ExpressionStatus::syntax_error,
                     "expected an operator before " + shown_character(c));
    }
    return fail_at(at_, ExpressionStatus::unknown_operator,
                   "unknown operator " + shown_character(c));
  }

  bool constant() {
    const std::size_t at = at_;
    const ScannedNumber scanned = scan_number(text_, at_);
    if (scanned.status != NumberStatus::ok) {
      const std::string written(text_.substr(at, std::max(scanned.end, at + 1) - at));
      return fail_at(at, ExpressionStatus::malformed_number,
                     (scanned.status == NumberStatus::out_of_range ? "number out of range: "
                                                                   : "malformed number: ") +
                         written);
    }
    at_ = scanned.end;
    const int node = add(ExprKind::number, at, -1, -1);
    expression_.nodes[static_cast<std::size_t>(node)].number = scanned.value;
    return true;
  }

  bool function() {
    const std::size_t at = at_;
    const std::size_t end = scan_name(text_, at_);
    const std::string name(text_.substr(at, end - at));
    at_ = end;
    if (name != "ref" && name != "exp") {
      return fail_at(at, ExpressionStatus::syntax_error, "unknown function '" + name + "'");
    }
    const std::size_t opening = at_;
    if (!accept('(')) {
      return fail_at(at_, ExpressionStatus::syntax_error, "expected '(' after '" + name + "'");
    }
    if (name == "exp") {
      Nesting nesting(depth_);
      if (!deep_enough(at) || !sum() || !closing(opening)) return false;
      add(ExprKind::exp, at, static_cast<int>(expression_.nodes.size()) - 1, -1);
      return true;
    }
    skip_blanks();
    // ref takes a bare name, not an expression, so sum() is not used here.
    if (at_ >= text_.size() || !is_name_start(text_[at_])) {
      return fail_at(at_, ExpressionStatus::syntax_error, "expected a variable name after 'ref('");
    }
    const std::size_t name_end = scan_name(text_, at_);
    const std::string variable(text_.substr(at_, name_end - at_));
    at_ = name_end;
    if (!closing(opening)) return false;
    const int node = add(ExprKind::reference, at, -1, -1);
    expression_.nodes[static_cast<std::size_t>(node)].name = variable;
    return true;
  }

  std::string_view text_;
  int line_;
  int first_column_;
  std::size_t at_ = 0;
  int depth_ = 0;
  Expression expression_;
  ExpressionStatus status_ = ExpressionStatus::ok;
  Diagnostic error_;
};

// The reason a finite operand gave a result that is not a finite number.
std::string failure(const ExprNode& node, double left, double right) {
  // The operands passed the finite test themselves, so the kind and operands tell the cause: 1/0
  // and 0/0 are a division by zero, 1e300/1e-300 a quotient too large.
  switch (node.kind) {
    case ExprKind::divide: return right == 0 ? "division by zero" : "quotient too large";
    case ExprKind::power:
      if (left < 0) return "negative number raised to a non-integer power";
      return left == 0 ? "zero raised to a negative power" : "power too large";
    case ExprKind::exp: return "exp overflows";
    default: return "result too large";
  }
}

}  // namespace

ExpressionParse parse_expression(std::string_view text, int line, int first_column) {
  return ExpressionParser(text, line, first_column).run();
}

std::vector<const ExprNode*> references_of(const Expression& expression) {
  std::vector<const ExprNode*> found;
  std::set<std::string> seen;
  for (const ExprNode& node : expression.nodes) {
    // References are appended in the order they are read, so the node order is the text order. The
    // pointers lead into `expression` and hold only while it lives unchanged.
    if (node.kind == ExprKind::reference && seen.insert(node.name).second) found.push_back(&node);
  }
  return found;
}

ExpressionValue evaluate_expression(const Expression& expression, const VariableLookup& lookup) {
  ExpressionValue result;
  std::vector<double> values(expression.nodes.size());
  for (std::size_t i = 0; i < expression.nodes.size(); ++i) {
    const ExprNode& node = expression.nodes[i];
    // Operands have lower indexes, so their values are already there. An absent operand reads as
    // 0, which its kind does not use.
    const double left = node.left >= 0 ? values[static_cast<std::size_t>(node.left)] : 0;
    const double right = node.right >= 0 ? values[static_cast<std::size_t>(node.right)] : 0;
    double value = 0;
    switch (node.kind) {
      case ExprKind::number: value = node.number; break;
      case ExprKind::reference: {
        const std::optional<double> found = lookup(node.name);
        if (!found) {
          result.error = Diagnostic{node.line, node.column, "'" + node.name + "' has no value"};
          return result;
        }
        value = *found;
        break;
      }
      case ExprKind::negate: value = -left; break;
      case ExprKind::add: value = left + right; break;
      case ExprKind::subtract: value = left - right; break;
      case ExprKind::multiply: value = left * right; break;
      case ExprKind::divide: value = left / right; break;
      case ExprKind::power: value = std::pow(left, right); break;
      case ExprKind::exp: value = std::exp(left); break;
    }
    // Tested at each node, since a later step can hide an overflow: in 1/(1/0) the inner infinity
    // would turn into a plain 0.
    if (!std::isfinite(value)) {
      result.error = Diagnostic{node.line, node.column, failure(node, left, right)};
      return result;
    }
    values[i] = value;
  }
  // An expression without nodes, such as that of a failed parse, has no last value to return.
  if (values.empty()) {
    result.error = Diagnostic{0, 0, "empty expression"};
    return result;
  }
  result.ok = true;
  result.value = values.back();
  return result;
}

}  // namespace geometry_reader
