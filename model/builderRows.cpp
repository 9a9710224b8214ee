// builderRows -- writes one processor's tree-builder rows (model/BUILDERS.md)
// from its grammar's class rows and the metamodel:
//     builderRows OUTPUT
// The build compiles it once per processor (cmake/Processors.cmake), with
// WM_ROWS_PROCESSOR the processor's name and WM_ROWS_GRAMMAR the path of its
// grammar table from the top of the tree, and writes
// generated/builders/<processor>.def, which model/builderTable.inc reads.
//
// A class row WM_CLASS(..., Class, (members), children...) gives the row
// WM_BUILDER(Class, processor, children), each child, in the rule's order:
//   WM_ROLE(role)      the symbol <processor>_<Class>_<role> of a role of
//                      the type (its own or a supertype's, model/roleKinds.h)
//   WM_INNER(rule, children)
//                      the left-hand symbol of the one WM_RULE or WM_CHAIN
//                      row `rule` (an inner node no type owns), its own
//                      children taken the same way
//   WM_KEYWORD_SYM(symbol)
//                      the left-hand symbol of a WM_KEYWORD_LEAF row: a
//                      keyword of the drawing, which no role holds
// Any other child is refused, and so is a symbol that two such rows have as
// their left-hand side, or an inner node inside another one (the builders
// make none of them): a misspelt role stops the build instead of becoming a
// leaf that draws nothing.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/MacroTools.h"
#include "model/roleKinds.h"

namespace {

struct ClassRow {
  const char* type;
  const char* children;  // the child symbols as written, separated by commas
};
struct InnerRow {
  const char* rule;
  const char* lhs;
  const char* children;
};

// The grammar's rows as text. The rows' other columns are not read, so the
// macros take them only by position.
const ClassRow classRows[] = {
#define WM_CLASS(rule, lhs, visits, Class, members, ...) {#Class, #__VA_ARGS__},
#define WM_FRAME_GRAMMAR WM_ROWS_GRAMMAR
#include "runtime/frameGrammar.inc"
    {nullptr, nullptr}};
const InnerRow innerRows[] = {
#define WM_RULE(rule, lhs, visits, members, ...) {#rule, #lhs, #__VA_ARGS__},
#define WM_CHAIN(rule, lhs, visits, members, childSym) {#rule, #lhs, #childSym},
#define WM_FRAME_GRAMMAR WM_ROWS_GRAMMAR
#include "runtime/frameGrammar.inc"
    {nullptr, nullptr, nullptr}};

// The left-hand symbols of the keyword leaves.
const char* const keywordLeaves[] = {
#define WM_KEYWORD_LEAF(rule, lhs, visits, members) #lhs,
#define WM_FRAME_GRAMMAR WM_ROWS_GRAMMAR
#include "runtime/frameGrammar.inc"
    nullptr};

const char* const processor = WM_STR(WM_ROWS_PROCESSOR);

bool isKeywordLeaf(const std::string& symbol) {
  for (const char* const* k = keywordLeaves; *k; ++k)
    if (symbol == *k) return true;
  return false;
}

std::vector<std::string> symbols(const char* list) {
  std::vector<std::string> out;
  std::string word;
  for (const char* c = list;; ++c) {
    if (*c == ',' || *c == 0) {
      if (!word.empty()) out.push_back(word);
      word.clear();
      if (*c == 0) break;
    } else if (*c != ' ' && *c != '\t' && *c != '\n') {
      word += *c;
    }
  }
  return out;
}

struct Failure {
  std::string text;
};

// The children of a row of the type, one line each, indented by `indent`.
std::string children(const char* type, const char* list, const std::string& indent, bool inner) {
  const std::string prefix = std::string(processor) + "_" + type + "_";
  std::string out;
  for (const std::string& s : symbols(list)) {
    if (!out.empty()) out += "\n" + indent;
    if (s.compare(0, prefix.size(), prefix) == 0 &&
        wm::roleTable::markOf(type, s.c_str() + prefix.size()) >= 0) {
      out += "WM_ROLE(" + s.substr(prefix.size()) + ")";
      continue;
    }
    const InnerRow* node = nullptr;
    for (const InnerRow* r = innerRows; r->rule; ++r) {
      if (s != r->lhs) continue;
      if (node) throw Failure{s + " is the left-hand side of " + node->rule + " and " + r->rule};
      node = r;
    }
    if (!node && isKeywordLeaf(s)) {
      out += "WM_KEYWORD_SYM(" + s + ")";
      continue;
    }
    if (!node)
      throw Failure{"the child " + s + " of " + type + "'s class row is no role of " + type +
                    ", no inner node and no keyword leaf"};
    if (inner) throw Failure{std::string("the inner node ") + node->rule + " lies in another one"};
    const std::string head = std::string("WM_INNER(") + node->rule + ",";
    out += head + "\n" + indent + std::string(9, ' ') +
           children(type, node->children, indent + std::string(9, ' '), true) + ")";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: builderRows OUTPUT\n");
    return 1;
  }
  std::ostringstream out;
  out << "// Written by the build (model/builderRows.cpp) from " WM_ROWS_GRAMMAR
         " and model/metamodel.def:\n"
         "// the "
      << processor << " processor's tree builders, one per class row (model/builderTable.inc).\n";
  try {
    for (const ClassRow* r = classRows; r->type; ++r) {
      out << "WM_BUILDER(" << r->type << ", " << processor << ",";
      std::string list = children(r->type, r->children, "    ", false);
      out << (list.empty() ? " /* no children */)\n" : "\n    " + list + ")\n");
    }
  } catch (const Failure& f) {
    std::fprintf(stderr, "builderRows: %s: %s\n", WM_ROWS_GRAMMAR, f.text.c_str());
    return 1;
  }
  std::ofstream file(argv[1]);
  file << out.str();
  file.close();
  if (!file) {
    std::fprintf(stderr, "builderRows: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
