// What the views' tree tests share: the preorder dump of the tree a
// processor builds for an element (inside a run scope of its own), the check
// of the processor's class rows against the model's builder table, and a
// table of its frame as numbers.
#ifndef WM_TESTS_VIEWS_COMMON_TREETESTS_H
#define WM_TESTS_VIEWS_COMMON_TREETESTS_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/builderRows.h"
#include "tests/model/modelTestEnv.h"

// Defines std::string dumpOf(ME<Type> *element) in the including namespace:
// the tree processor P builds for the element, as rule names in preorder
// (P's DumpTree), its nodes released with the scope.
#define WM_TREE_DUMP_OF(P, Type)                                                 \
  std::string dumpOf(ME##Type *element) {                                        \
    P::RunScope scope;                                                           \
    return P::DumpTree(P::MkpVIEWROOT_##P(nullptr, element->buildTree_##P()));   \
  }

// Processor P's class rows fit the model's builder table (the same children
// in the same order); a misfit is named in the failure.
#define WM_EXPECT_CLASS_ROWS_FIT(P) \
  EXPECT_EQ(wmtest::checkClassRows(P::_Grammar(), wmtest::modelBuilderRows()), \
            std::vector<std::string>())

// Processor P's numbers: its rule and symbol counts, the sizes of the visit
// tables given (P::VS1MAP, P::VS2MAP, ...), LHSMAP whole, and its class rows
// against the builder table. The tables, sizes and lhs are parenthesised.
#define WM_EXPECT_FRAME_NUMBERS(P, rules, symbols, tables, sizes, lhs) \
  EXPECT_EQ(P::Rule::_COUNT, rules);                                   \
  EXPECT_EQ(P::Sym::_COUNT, symbols);                                  \
  EXPECT_EQ(wmtest::sizesOf tables, (std::vector<int> sizes));         \
  EXPECT_EQ(wmtest::numbers(P::LHSMAP), (std::vector<int> lhs));       \
  WM_EXPECT_CLASS_ROWS_FIT(P)

namespace wmtest {

// The sizes of the tables, in order.
template <class... Table>
std::vector<int> sizesOf(const Table &...tables) {
  return {static_cast<int>(tables.size())...};
}

// A table of a frame (LHSMAP, _VisitCount, ...) as a vector, to compare whole.
template <class Table>
std::vector<int> numbers(const Table &table) {
  return std::vector<int>(std::begin(table), std::end(table));
}

// The expected dump kept in the file `name` of the folder `dir` (a view's
// test folder); with WM_GOLDEN_UPDATE=1 in the environment the dump is
// written there instead (then read the difference).
inline std::string expectedDump(const std::string &dir, const std::string &name,
                                const std::string &dump) {
  const std::string path = dir + "/" + name;
  const char *update = std::getenv("WM_GOLDEN_UPDATE");
  if (update && std::string(update) == "1") std::ofstream(path) << dump;
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// How many times the block stands in the dump one after another from its
// first place (a long list's cells); *at is left just past the last of them
// (npos when the block is nowhere).
inline std::size_t runOf(const std::string &dump, const std::string &block,
                         std::string::size_type *at) {
  std::size_t count = 0;
  *at = dump.find(block);
  while (*at != std::string::npos && dump.compare(*at, block.size(), block) == 0) {
    ++count;
    *at += block.size();
  }
  return count;
}

}  // namespace wmtest

#endif
