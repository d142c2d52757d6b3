/*
 * Computes the variables' values by walking their references depth-first. The Evaluator's
 * constructor makes a node for the first definition of each name and indexes it; run then visits
 * the nodes in file order, and finish handles a node once its references have been followed.
 * Values and problems gather in one result, and a variable that failed has no entry among the
 * values, which is how those that need it notice.
 */
#include "geofile/evaluation.h"

#include <cstddef>
#include <utility>

#include "geofile/expression.h"

namespace geofile {
namespace {

// A visiting node is still on the stack of visit, so meeting it again closes a cycle; done does
// not mean that a value was found.
enum class Mark { unvisited, visiting, done };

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
      if (!inserted) {
        const VariableBlock& first = *nodes_[found->second].block;
        problem(block.line, block.column,
                "variable '" + block.name + "' defined again (first on line " +
                    std::to_string(first.line) + "); the first definition is used");
        continue;
      }
      Node node;
      // The node points into the file's own blocks, so the GeometryFile has to outlive the
      // Evaluator.
      node.block = &block;
      if (block.value.kind == ValueKind::expression) {
        ExpressionParse parse =
            parse_expression(block.value.text, block.value.line, block.value.column + 1);
        if (parse.status == ExpressionStatus::ok) {
          node.expression = std::move(parse.expression);
          node.refs = references_of(node.expression);
        } else {
          node.parsed = false;
          result_.problems.push_back(std::move(parse.error));
          result_.problems.back().message =
              "in variable '" + block.name + "': " + result_.problems.back().message;
        }
      }
      // A block whose expression failed still gets its node: index_ already holds this position,
      // and references to the name must count as defined.
      nodes_.push_back(std::move(node));
    }
  }

  VariableValues run() {
    for (std::size_t i = 0; i < nodes_.size(); ++i) visit(i);
    // Moving the result out leaves the evaluator spent, so run is good for one call.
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
    if (nodes_[start].mark != Mark::unvisited) return;
    std::vector<Frame> stack{{start}};
    nodes_[start].mark = Mark::visiting;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      Node& node = nodes_[frame.node];
      if (frame.next_ref < node.refs.size()) {
        // next_ref advances before the push below, because push_back can move the frames and leave
        // the reference to this one dangling.
        const ExprNode& ref = *node.refs[frame.next_ref++];
        const auto found = index_.find(ref.name);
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

  // Scans back from the top of the stack to the node that was met again. With a -> b -> c -> b the
  // stack holds a, b, c and first is b: from stops at 2, b and c are marked, and the text reads "b
  // -> c -> b". The node a stays unmarked and fails later because b has no value.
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
      store(block.name, block.value.number);
      return;
    }
    // The parse error or the cycle is already in the problems.
    if (!node.parsed || node.in_cycle) return;
    bool complete = true;
    for (const ExprNode* ref : node.refs) {
      const auto found = index_.find(ref->name);
      if (found == index_.end()) {
        problem(ref->line, ref->column,
                "undefined variable '" + ref->name + "' in variable '" + block.name + "'");
        complete = false;
      } else if (complete && !result_.find(ref->name)) {
        // Reported for the first cause alone, and not after an undefined name; undefined names
        // themselves are reported one by one.
        problem(block.line, block.column,
                "variable '" + block.name + "' not evaluated: '" + ref->name + "' has no value");
        complete = false;
      }
    }
    if (!complete) return;
    const ExpressionValue value = evaluate_expression(
        node.expression, [this](const std::string& name) { return result_.find(name); });
    if (!value.ok) {
      problem(value.error.line, value.error.column,
              "in variable '" + block.name + "': " + value.error.message);
      return;
    }
    store(block.name, value.value);
  }

  void store(const std::string& name, double value) {
    // A variable gets here only after those it refers to have been stored, so order lists it
    // behind them.
    result_.values[name] = value;
    result_.order.push_back(name);
  }

  std::vector<Node> nodes_;
  std::map<std::string, std::size_t> index_;
  VariableValues result_;
};

}  // namespace

std::optional<double> VariableValues::find(const std::string& name) const {
  const auto found = values.find(name);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

VariableValues evaluate_variables(const GeometryFile& file) { return Evaluator(file).run(); }

}  // namespace geofile
