// Test helper: checks a processor's class rows (its grammar table) against
// the builder rows the build writes from them (model/builderTable.inc), by
// which the tree builders call the class-rule constructors with the children
// in rule order. Every processor's test calls it:
//
//   EXPECT_EQ(wmtest::checkClassRows(rootView::_Grammar(), wmtest::modelBuilderRows()),
//             std::vector<std::string>());
#ifndef WM_TESTS_COMMON_BUILDERROWS_H
#define WM_TESTS_COMMON_BUILDERROWS_H

#include <cstring>
#include <string>
#include <vector>

#include "runtime/frame.h"

namespace wmtest {

struct BuilderRow {
  std::string type;
  std::string processor;
  std::vector<std::string> children;  // symbol names, "@rule" for an inner node
};

// The builder rows of all processors.
inline std::vector<BuilderRow> modelBuilderRows() {
  return {
#define WM_BUILDER_TABLE "builders/all.def"
#include "tests/common/builderRows.inc"
  };
}

// How many builder rows the processor has.
inline int builderCount(const std::string& processor) {
  int n = 0;
  for (const BuilderRow& row : modelBuilderRows()) n += row.processor == processor;
  return n;
}

// The differences between the class rows of g and the builder rows of g's
// processor, one text per difference naming the rule: a builder row without
// class rule p<P>_<Type>, a class rule without builder row, another model
// class, another number of children, another symbol at a place. Empty when
// they agree.
inline std::vector<std::string> checkClassRows(const rt::GrammarView& g,
                                               const std::vector<BuilderRow>& rows) {
  std::vector<std::string> diffs;
  auto ruleNamed = [&](const std::string& name) {
    for (int r = 0; r < g.rules; ++r)
      if (name == g.ruleName[r]) return r;
    return -1;
  };
  auto symbolName = [&](int s) -> std::string {
    return s >= 0 && s < g.symbols ? g.symbolName[s] : "?";
  };
  std::vector<bool> covered(g.rules, false);
  for (const BuilderRow& row : rows) {
    if (row.processor != g.processor) continue;
    std::string name = "p" + row.processor + "_" + row.type;
    int r = ruleNamed(name);
    if (r < 0 || g.kind[r] != rt::RuleKind::Class) {
      diffs.push_back(name +
                      ": a builder row builds it, the grammar has no class rule of that name");
      continue;
    }
    covered[r] = true;
    std::string model = "ME" + row.type;
    if (!g.modelClass[r] || model != g.modelClass[r])
      diffs.push_back(name + ": model class " + (g.modelClass[r] ? g.modelClass[r] : "?") +
                      ", the builder row builds it for " + model);
    int n = g.rhsCount(r);
    if (n != static_cast<int>(row.children.size())) {
      diffs.push_back(name + ": " + std::to_string(n) + " children, the builder row gives " +
                      std::to_string(row.children.size()));
      continue;
    }
    for (int k = 1; k <= n; ++k) {
      std::string want = row.children[k - 1];
      if (want[0] == '@') {
        int inner = ruleNamed(want.substr(1));
        want = inner < 0 ? want.substr(1) + " (no such rule)" : symbolName(g.lhs[inner]);
      }
      std::string have = symbolName(g.rhsSymbol(r, k));
      if (have != want)
        diffs.push_back(name + ": child " + std::to_string(k) + " is " + have +
                        ", the builder row has " + want);
    }
  }
  for (int r = 0; r < g.rules; ++r)
    if (g.kind[r] == rt::RuleKind::Class && !covered[r])
      diffs.push_back(std::string(g.ruleName[r]) + ": a class rule that no builder row builds");
  return diffs;
}

}  // namespace wmtest

#endif
