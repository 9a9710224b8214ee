// What the views' tree tests share: the preorder dump of the tree a
// processor builds for an element (inside a run scope of its own), the check
// of the processor's class rows against the builder rows, a table
// of its frame as numbers, long runs in a dump, and the runs of subtrees
// that fit no symbol inside a command.
#ifndef WM_TESTS_VIEWS_COMMON_TREETESTS_H
#define WM_TESTS_VIEWS_COMMON_TREETESTS_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/treestore.h"
#include "tcl/commandFrame.h"
#include "tests/common/builderRows.h"
#include "tests/model/modelTestEnv.h"

// Defines std::string dumpOf(ME<Type> *element) in the including namespace:
// the tree processor P builds for the element, as rule names in preorder
// (P's DumpTree), its nodes released with the scope.
#define WM_TREE_DUMP_OF(P, Type)                                               \
  std::string dumpOf(ME##Type* element) {                                      \
    P::RunScope scope;                                                         \
    return P::DumpTree(P::MkpVIEWROOT_##P(nullptr, element->buildTree_##P())); \
  }

// Processor P's class rows fit the builder rows (the same children
// in the same order); a misfit is named in the failure.
#define WM_EXPECT_CLASS_ROWS_FIT(P)                                            \
  EXPECT_EQ(wmtest::checkClassRows(P::_Grammar(), wmtest::modelBuilderRows()), \
            std::vector<std::string>())

// Processor P's numbers: its rule and symbol counts, the sizes of the visit
// tables given (P::VS1MAP, P::VS2MAP, ...), LHSMAP whole, and its class rows
// against the builder rows. The tables, sizes and lhs are parenthesised.
#define WM_EXPECT_FRAME_NUMBERS(P, rules, symbols, tables, sizes, lhs) \
  EXPECT_EQ(P::Rule::_COUNT, rules);                                   \
  EXPECT_EQ(P::Sym::_COUNT, symbols);                                  \
  EXPECT_EQ(wmtest::sizesOf tables, (std::vector<int> sizes));         \
  EXPECT_EQ(wmtest::numbers(P::LHSMAP), (std::vector<int> lhs));       \
  WM_EXPECT_CLASS_ROWS_FIT(P)

namespace wmtest {

// The sizes of the tables, in order.
template <class... Table>
std::vector<int> sizesOf(const Table&... tables) {
  return {static_cast<int>(tables.size())...};
}

// A table of a frame (LHSMAP, _VisitCount, ...) as a vector, to compare whole.
template <class Table>
std::vector<int> numbers(const Table& table) {
  return std::vector<int>(std::begin(table), std::end(table));
}

// The expected dump kept in the file `name` of the folder `dir` (a view's
// test folder); with WM_GOLDEN_UPDATE=1 in the environment the dump is
// written there instead (then read the difference).
inline std::string expectedDump(const std::string& dir, const std::string& name,
                                const std::string& dump) {
  const std::string path = dir + "/" + name;
  const char* update = std::getenv("WM_GOLDEN_UPDATE");
  if (update && std::string(update) == "1") std::ofstream(path) << dump;
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// How many times the block stands in the dump one after another from its
// first place (a long list's cells); *at is left just past the last of them
// (npos when the block is nowhere).
inline std::size_t runOf(const std::string& dump, const std::string& block,
                         std::string::size_type* at) {
  std::size_t count = 0;
  *at = dump.find(block);
  while (*at != std::string::npos && dump.compare(*at, block.size(), block) == 0) {
    ++count;
    *at += block.size();
  }
  return count;
}

// The dumps of an element with a list as the list grows: with no element
// the head, then the end; after `add` has run `count` times the head, the
// item once per element, then the end.
inline void expectListDumps(const std::function<std::string()>& dump,
                            const std::function<void()>& add, int count, const std::string& head,
                            const std::string& item, const std::string& end) {
  EXPECT_EQ(dump(), head + end);
  std::string items;
  for (int i = 0; i < count; ++i) {
    add();
    items += item;
  }
  EXPECT_EQ(dump(), head + items + end);
}

// The block stands `count` times one after another from its first place in
// the dump, and `next` follows the last of them (a long list's cells, then
// the list's end).
inline void expectRunThen(const std::string& dump, const std::string& block, std::size_t count,
                          const std::string& next) {
  std::string::size_type at = 0;
  ASSERT_EQ(runOf(dump, block, &at), count);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(dump.substr(at, next.size()), next);
}

// A builder that makes a subtree fitting no symbol, and the report it gives.
template <class Node>
struct Misfit {
  Node* (*build)(GeneratedLanguageObject*);
  const char* report;
};

// Runs processor P over `element` inside a command as the start command runs
// one, building its tree with `build` (P's own builders when null); the
// command's result code.
template <class Node, class Element>
int runInCommand(const wm::ProcessorHooks<Node>& hooks, void (*runProcessor)(Element*),
                 Element* element, Node* (*build)(GeneratedLanguageObject*)) {
  Tcl_Obj* name = Tcl_NewStringObj("start", -1);
  Tcl_IncrRefCount(name);
  int rc = cmdframe::run<>(theInterpreter, 1, &name, "", [&]() {
    if (build)
      hooks.run(element, build);
    else
      runProcessor(element);
  });
  Tcl_DecrRefCount(name);
  return rc;
}

// Each misfit, built inside a command, fails it: the report on standard
// error and as the command's error, the run over and its tree released, and
// the next run of the element works. `running` and `space` are P::Running
// and P::TreeSpace.
template <class Node, class Element>
void expectMisfitsFailTheCommand(const wm::ProcessorHooks<Node>& hooks,
                                 void (*runProcessor)(Element*), bool (*running)(),
                                 const rt::TreeStore& space, Element* element,
                                 std::initializer_list<Misfit<Node>> misfits) {
  for (const Misfit<Node>& m : misfits) {
    SCOPED_TRACE(m.report);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runInCommand(hooks, runProcessor, element, m.build), TCL_ERROR);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("\".\", line 0:0 DEADLY: ") + m.report + "\n");
    EXPECT_EQ(std::string(Tcl_GetStringResult(theInterpreter)),
              std::string("Error during function execution: ") + m.report);
    EXPECT_FALSE(running());
    EXPECT_EQ(space.pendingActions(), 0u);  // the failed run's tree is gone
    Node* (*ownBuilders)(GeneratedLanguageObject*) = nullptr;
    EXPECT_EQ(runInCommand(hooks, runProcessor, element, ownBuilders), TCL_OK);
  }
}

}  // namespace wmtest

#endif
