/*
 * Gives the variables of a geometry file their values, and offers the same parse and evaluation
 * steps to expressions that belong to no variable. Evaluator keeps one node per name, follows
 * references so that dependencies finish first, and hands each parsed expression outside a cycle
 * to evaluate_in_file. parse_value and evaluate_in_file append problems to the caller's list and
 * return nullopt on failure; the site they are given supplies the wording and decides where a
 * missing value is reported.
 */
#include "geometry_reader/evaluation.h"

#include <cstddef>
#include <utility>

#include "geometry_reader/expression.h"

namespace geometry_reader {
namespace {

// Only visiting signals a cycle, since it marks the nodes now on the stack of visit; a done node
// may well lack a value.
enum class Mark { unvisited, visiting, done };

// The non-null variable makes evaluate_in_file place a missing value at the block rather than at
// the reference.
ExpressionSite site_of(const VariableBlock& block) {
  return ExpressionSite{"variable '" + block.name + "'", &block};
}

struct Node {
  const VariableBlock* block = nullptr;
  Expression expression;              // for an expression value that parsed
  bool parsed = true;                 // false when the expression did not parse
  std::vector<const ExprNode*> refs;  // each referenced name once
  Mark mark = Mark::unvisited;
  bool in_cycle = false;
};

class Evaluator {
 public:
  explicit Evaluator(const GeometryFile& file) {
    for (const VariableBlock& block : file.variables) {
      const auto [found, inserted] = index_.emplace(block.name, nodes_.size());
      // emplace leaves the existing entry alone, so references keep reaching the first block.
      if (!inserted) {
        const VariableBlock& first = *nodes_[found->second].block;
        problem(block.line, block.column,
                "variable '" + block.name + "' defined again (first on line " +
                    std::to_string(first.line) + "); the first definition is used");
        continue;
      }
      Node node;
      node.block = &block;
      if (block.value.kind == ValueKind::expression) {
        std::optional<Expression> parsed =
            parse_value(block.value, site_of(block), result_.problems);
        if (parsed) {
          node.expression = std::move(*parsed);
          node.refs = references_of(node.expression);
        } else {
          node.parsed = false;
        }
      }
      // Pushed even after a failed parse, to match the position emplaced above and to keep the
      // name defined.
      nodes_.push_back(std::move(node));
    }
  }

  VariableValues run() {
    for (std::size_t i = 0; i < nodes_.size(); ++i) visit(i);
    return std::move(result_);
  }

 private:
  struct Frame {
    std::size_t node;
    std::size_t next_ref = 0;
  };

  void problem(int line, int column, std::string message) {
    result_.problems.push_back(Diagnostic{line, column, std::move(message)});
  }

  // Depth-first, without recursion: a variable is finished after everything it refers to.
  void visit(std::size_t start) {
    // Already handled as a dependency of an earlier variable.
    if (nodes_[start].mark != Mark::unvisited) return;
    std::vector<Frame> stack{{start}};
    nodes_[start].mark = Mark::visiting;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      Node& node = nodes_[frame.node];
      if (frame.next_ref < node.refs.size()) {
        // Step past this reference now: the push below may reallocate the stack, and the frame
        // must resume at the next one.
        const ExprNode& ref = *node.refs[frame.next_ref++];
        const auto found = index_.find(ref.name);
        // There is nothing to visit first; reporting the name is left to evaluate_in_file.
        if (found == index_.end()) continue;
        Node& target = nodes_[found->second];
        if (target.mark == Mark::unvisited) {
          target.mark = Mark::visiting;
          stack.push_back(Frame{found->second});
        } else if (target.mark == Mark::visiting) {
          report_cycle(stack, found->second);
        }
        continue;
      }
      finish(node);
      stack.pop_back();
    }
  }

  // The cycle is the part of the stack from first up to the top. A variable x that refers to
  // itself gives "x -> x". With p, q, r on the stack and r referring to q, from stops at 2, so q
  // and r are marked and p is not.
  void report_cycle(const std::vector<Frame>& stack, std::size_t first) {
    std::size_t from = stack.size();
    while (from > 0 && stack[from - 1].node != first) --from;
    if (from == 0) return;
    std::string names;
    for (std::size_t i = from - 1; i < stack.size(); ++i) {
      nodes_[stack[i].node].in_cycle = true;
      names += nodes_[stack[i].node].block->name + " -> ";
    }
    names += nodes_[first].block->name;
    const VariableBlock& block = *nodes_[first].block;
    problem(block.line, block.column, "cycle of references: " + names);
  }

  void finish(Node& node) {
    node.mark = Mark::done;
    const VariableBlock& block = *node.block;
    if (block.value.kind == ValueKind::number) {
      result_.values[block.name] = block.value.number;
      return;
    }
    // These have their problem in the list already; evaluating them could only add a second one.
    if (!node.parsed || node.in_cycle) return;
    // result_ goes in both as the values to read and as the list to extend; its values change only
    // after the call returns.
    const std::optional<double> value = evaluate_in_file(
        node.expression, site_of(block), result_,
        [this](const std::string& name) { return index_.contains(name); }, result_.problems);
    if (value) result_.values[block.name] = *value;
  }

  // Kept in file order, so the order of visits and problems does not depend on the hash map.
  std::vector<Node> nodes_;
  std::unordered_map<std::string, std::size_t> index_;
  VariableValues result_;
};

}  // namespace

std::optional<double> VariableValues::find(const std::string& name) const {
  const auto found = values.find(name);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

VariableValues evaluate_variables(const GeometryFile& file) { return Evaluator(file).run(); }

std::optional<Expression> parse_value(const Value& value, const ExpressionSite& site,
                                      std::vector<Diagnostic>& problems) {
  // A failed parse is reported at the parser's own position, with the site's name put before the
  // reason.
  ExpressionParse parse = parse_expression(value.text, value.line, value.column + 1);
  if (parse.status == ExpressionStatus::ok) return std::move(parse.expression);
  problems.push_back(Diagnostic{parse.error.line, parse.error.column,
                                "in " + site.where + ": " + parse.error.message});
  return std::nullopt;
}

std::optional<double> evaluate_in_file(const Expression& expression, const ExpressionSite& site,
                                       const VariableValues& values, const DefinedName& defined,
                                       std::vector<Diagnostic>& problems) {
  // Take references x (undefined), y (defined, no value) and z (undefined), in that order. For a
  // variable, x and z are reported and y is passed over, because complete is already false.
  // Without a variable the loop stops after x.
  bool complete = true;
  for (const ExprNode* ref : references_of(expression)) {
    if (!defined(ref->name)) {
      problems.push_back(Diagnostic{ref->line, ref->column,
                                    "undefined variable '" + ref->name + "' in " + site.where});
    } else if (values.find(ref->name)) {
      // Skips the lines at the end of the loop that mark the expression incomplete.
      continue;
    } else if (site.variable == nullptr) {
      problems.push_back(Diagnostic{ref->line, ref->column,
                                    "in " + site.where + ": '" + ref->name + "' has no value"});
    } else if (complete) {
      problems.push_back(
          Diagnostic{site.variable->line, site.variable->column,
                     site.where + " not evaluated: '" + ref->name + "' has no value"});
    }
    complete = false;
    if (site.variable == nullptr) break;
  }
  if (!complete) return std::nullopt;
  // Every reference has a value by now, so a failure here comes from the evaluation itself.
  const ExpressionValue result = evaluate_expression(
      expression, [&values](const std::string& name) { return values.find(name); });
  if (!result.ok) {
    problems.push_back(Diagnostic{result.error.line, result.error.column,
                                  "in " + site.where + ": " + result.error.message});
    return std::nullopt;
  }
  return result.value;
}

}  // namespace geometry_reader
