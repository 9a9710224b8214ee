// The processor frame, on the test grammar of toy_grammar.def.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "runtime/VoidPtrList.h"
#include "tests/runtime/toy.h"
#include "tests/runtime/frameTest.h"

using namespace toy;

// The frame and the pointer lists keep the error module's global names
// (message, NOTE ... DEADLY, ErrorCount) out of the code that includes them:
// editor code may use those names for its own.
enum EditorOwnSeverity { NOTE, WARNING, ERROR, DEADLY };
[[maybe_unused]] static int message = 0;
[[maybe_unused]] static int ErrorCount = 0;

namespace {

using Frame = rttest::FrameTest<InitTree, FreeTree, &trace>;

// The rules of the cells of a list node, in order, ending with the end rule.
std::vector<int> cellRules(NODEPTR list) {
  std::vector<int> r;
  for (NODEPTR c = static_cast<_TPpItems*>(list)->_desc1; c; c = static_cast<_Cell*>(c)->_next)
    r.push_back(c->_prod);
  return r;
}

std::vector<int> elementValues(NODEPTR list) {
  std::vector<int> r;
  for (NODEPTR c = static_cast<_TPpItems*>(list)->_desc1; c; c = static_cast<_Cell*>(c)->_next)
    if (NODEPTR e = static_cast<_Cell*>(c)->_elem) r.push_back(static_cast<_TPpNum*>(e)->_ATTERM_1);
  return r;
}

TEST_F(Frame, TablesFollowTheGrammar) {
  EXPECT_EQ(Rule::_COUNT, 11);
  EXPECT_EQ(Sym::_COUNT, 8);
  EXPECT_EQ(LHSMAP[Rule::pPair], Sym::Pair);
  EXPECT_EQ(LHSMAP[Rule::pItems_end], Sym::ItemsPartial);
  EXPECT_STREQ(_RuleName[Rule::rule_2], "rule_2");
  EXPECT_STREQ(_SymbolName[Sym::Value], "Value");
  EXPECT_EQ(_RhsCount(Rule::pRoot), 2);
  EXPECT_EQ(_RhsSymbol(Rule::pRoot, 2), Sym::Items);
  EXPECT_EQ(_RhsCount(Rule::pNum), 0);
}

TEST_F(Frame, CoercionKeepsFitsAndInsertsChainRules) {
  NODEPTR num = MkpNum(nullptr, 4);
  NODEPTR text = MkpText(nullptr, "ab");
  EXPECT_EQ(MkNum(nullptr, num), num);           // own symbol: unchanged
  EXPECT_EQ(MkExpr(nullptr, nullptr), nullptr);  // null stays null
  // Value has one chain alternative.
  NODEPTR v = MkValue(nullptr, num);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->_prod, Rule::rule_3);
  EXPECT_EQ(static_cast<_TPrule_3*>(v)->_desc1, num);
  // Expr has two: Num (tried first) and Text (second, a chain node with an
  // attribute of its own).
  NODEPTR e1 = MkExpr(nullptr, num);
  EXPECT_EQ(e1->_prod, Rule::rule_1);
  NODEPTR e2 = MkExpr(nullptr, text);
  EXPECT_EQ(e2->_prod, Rule::rule_2);
  EXPECT_EQ(static_cast<_TPrule_2*>(e2)->tag.text, "chain");
  EXPECT_EQ(static_cast<_TPrule_2*>(e2)->_desc1, text);
  // No chain rule leads from Text to Value, nor from Pair to Expr.
  EXPECT_EQ(MkValue(nullptr, text), nullptr);
  EXPECT_EQ(MkExpr(nullptr, MkpPair(nullptr, num, MkpNum(nullptr, 1))), nullptr);
}

TEST_F(Frame, RuleConstructorCoercesChildrenInOrder) {
  NODEPTR p = MkpPair(nullptr, MkpText(nullptr, "x"), MkpNum(nullptr, 2));
  _TPpPair* n = static_cast<_TPpPair*>(p);
  EXPECT_EQ(n->_prod, Rule::pPair);
  EXPECT_EQ(n->_desc1->_prod, Rule::rule_2);
  EXPECT_EQ(n->_desc2->_prod, Rule::rule_3);
}

// Children by role: the node of the child with that symbol, typed by its
// symbol's rule where the symbol has one (a list, a pair, a chain), else a
// NODEPTR; on a chain node, its one child.
TEST_F(Frame, ChildrenByRoleAreTheChildrenAtTheirPlaces) {
  NODEPTR num = MkpNum(nullptr, 4);
  NODEPTR pair = MkpPair(nullptr, MkpText(nullptr, "ab"), num);
  NODEPTR items = MkpItems(nullptr, nullptr);
  auto* root = static_cast<_TPpRoot*>(MkpRoot(nullptr, pair, items));
  static_assert(std::is_same_v<decltype(child<Sym::Pair>(root)), _TPpPair*>);
  static_assert(std::is_same_v<decltype(child<Sym::Items>(root)), _TPpItems*>);
  EXPECT_EQ(child<Sym::Pair>(root), pair);
  EXPECT_EQ(child<Sym::Items>(root), items);
  _TPpPair* p = child<Sym::Pair>(root);
  static_assert(std::is_same_v<decltype(child<Sym::Expr>(p)), NODEPTR>);  // two chain rules
  static_assert(std::is_same_v<decltype(child<Sym::Value>(p)), _TPrule_3*>);
  EXPECT_EQ(child<Sym::Expr>(p), p->_desc1);
  EXPECT_EQ(child<Sym::Expr>(p)->_prod, Rule::rule_2);
  EXPECT_EQ(child<Sym::Value>(p), p->_desc2);
  EXPECT_EQ(child<Sym::Num>(child<Sym::Value>(p)), num);
  static_assert(std::is_same_v<decltype(child<Sym::Num>(child<Sym::Value>(p))), _TPpNum*>);
}

TEST_F(Frame, MisfitChildIsFatalWithTheExactTextEditorForm) {
  struct Case {
    NODEPTR expr, value;
    const char* text;
  };
  NODEPTR num = MkpNum(nullptr, 1);
  Case cases[] = {
      {MkpText(nullptr, "t"), MkpText(nullptr, "t"),
       "RULE pPair: root of subtree no. 2 can not be made a Value node "},
      {nullptr, num, "RULE pPair: root of subtree no. 1 can not be made a Expr node "},
  };
  for (const Case& c : cases)
    rttest::expectFatalReport([&] { MkpPair(nullptr, c.expr, c.value); }, c.text);
}

TEST(FrameFatal, MisfitChildAndElementExitWithStatus1) {
  EXPECT_EXIT(
      {
        rt::setFatalMode(rt::FatalMode::Exit);
        InitTree();
        MkpRoot(nullptr, MkpNum(nullptr, 1), nullptr);
      },
      testing::ExitedWithCode(1),
      "^\"\\.\", line 0:0 DEADLY: RULE pRoot: root of subtree no\\. 1 can not be made a Pair "
      "node \n$");
  EXPECT_EXIT(
      {
        rt::setFatalMode(rt::FatalMode::Exit);
        InitTree();
        NODEPTR pair = MkpPair(nullptr, MkpNum(nullptr, 1), MkpNum(nullptr, 2));
        MkpItems_concat(nullptr, MkpNum(nullptr, 1), pair);
      },
      testing::ExitedWithCode(1),
      "^\"\\.\", line 0:0 DEADLY: a pItems list element node can not be generated \n$");
}

TEST_F(Frame, MisfitListElementIsFatalInTheEditorForm) {
  NODEPTR pair = MkpPair(nullptr, MkpNum(nullptr, 1), MkpNum(nullptr, 2));
  testing::internal::CaptureStderr();
  EXPECT_THROW(MkpItems(nullptr, pair), rt::FatalError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\".\", line 0:0 DEADLY: a pItems list element node can not be generated \n");
  // An element that would fit only through a chain rule is no element.
  testing::internal::CaptureStderr();
  EXPECT_THROW(ElempItems(nullptr, MkExpr(nullptr, MkpNum(nullptr, 1))), rt::FatalError);
  testing::internal::GetCapturedStderr();
}

TEST_F(Frame, JoinAndCloseGiveInsertionOrder) {
  // a, b, c joined one after the other.
  NODEPTR l = nullptr;
  for (int v : {1, 2, 3}) l = MkpItems_concat(nullptr, l, MkpNum(nullptr, v));
  NODEPTR list = MkpItems(nullptr, l);
  EXPECT_EQ(list->_prod, Rule::pItems);
  EXPECT_EQ(elementValues(list), (std::vector<int>{1, 2, 3}));
  std::vector<int> rules = cellRules(list);
  ASSERT_EQ(rules.size(), 4u);
  EXPECT_EQ(rules.back(), Rule::pItems_end);

  // The partial list of a, b joined with the partial list of c, d.
  NODEPTR ab = MkpItems_concat(nullptr, MkpNum(nullptr, 1), MkpNum(nullptr, 2));
  NODEPTR cd = MkpItems_concat(nullptr, MkpNum(nullptr, 3), MkpNum(nullptr, 4));
  EXPECT_EQ(elementValues(MkpItems(nullptr, MkpItems_concat(nullptr, ab, cd))),
            (std::vector<int>{1, 2, 3, 4}));
  // A plain element in front of a partial list.
  NODEPTR ef = MkpItems_concat(nullptr, MkpNum(nullptr, 5), MkpNum(nullptr, 6));
  EXPECT_EQ(elementValues(MkpItems(nullptr, MkpItems_concat(nullptr, MkpNum(nullptr, 0), ef))),
            (std::vector<int>{0, 5, 6}));

  // Null on either side gives the other unchanged, even a plain node.
  NODEPTR single = MkpNum(nullptr, 9);
  EXPECT_EQ(MkpItems_concat(nullptr, nullptr, single), single);
  EXPECT_EQ(MkpItems_concat(nullptr, single, nullptr), single);
  // Closing a single plain node wraps it into one cell.
  EXPECT_EQ(elementValues(MkpItems(nullptr, single)), (std::vector<int>{9}));

  // Closing nothing gives a list whose first cell is the end cell.
  NODEPTR empty = MkpItems(nullptr, nullptr);
  _Cell* end = static_cast<_Cell*>(static_cast<_TPpItems*>(empty)->_desc1);
  EXPECT_EQ(end->_prod, Rule::pItems_end);
  EXPECT_EQ(end->_elem, nullptr);
  EXPECT_EQ(end->_next, nullptr);
}

TEST_F(Frame, CellsFollowTheElementAlternatives) {
  NODEPTR l = nullptr;
  l = MkpItems_concat(nullptr, l, MkpNum(nullptr, 1));
  l = MkpItems_concat(nullptr, l, MkpText(nullptr, "t"));
  l = MkpItems_concat(nullptr, l, MkpNum(nullptr, 2));
  EXPECT_EQ(cellRules(MkpItems(nullptr, l)),
            (std::vector<int>{Rule::pItems_elem1, Rule::pItems_elem2, Rule::pItems_elem1,
                              Rule::pItems_end}));
}

TEST_F(Frame, LongListsCloseAndVisitWithoutDeepRecursion) {
  NODEPTR l = nullptr;
  const int n = 200000;
  for (int i = 0; i < n; ++i) l = MkpItems_concat(nullptr, l, MkpNum(nullptr, i));
  NODEPTR list = MkpItems(nullptr, l);
  std::vector<int> v = elementValues(list);
  ASSERT_EQ(static_cast<int>(v.size()), n);
  EXPECT_EQ(v.front(), 0);
  EXPECT_EQ(v.back(), n - 1);
  std::string root = "root";
  rt::Provide<std::string> p(scope, &root);
  Visit(VS1MAP, list);  // shared cell visits: a loop
  EXPECT_EQ(static_cast<int>(trace.size()), n);
}

TEST_F(Frame, VisitsRunThroughTablesAndRemoteAttributesReachTheNearestProvider) {
  NODEPTR items = nullptr;
  items = MkpItems_concat(nullptr, items, MkpNum(nullptr, 5));
  items = MkpItems_concat(nullptr, items, MkpText(nullptr, "abc"));
  items = MkpItems_concat(nullptr, items, MkpNum(nullptr, 6));
  items = MkpItems_concat(nullptr, items, MkpText(nullptr, "de"));
  NODEPTR root = MkpRoot(nullptr, MkpPair(nullptr, MkpText(nullptr, "xy"), MkpNum(nullptr, 3)),
                         MkpItems(nullptr, items));
  Voss_ATTREVAL(root);
  std::vector<std::string> want = {
      "chain chain", "text xy in pair", "num 3 in pair", "pair 5",
      // visit 1 of the list: numbers only (the text cells have the Rest visit)
      "num 5 in root", "num 6 in root",
      // visit 2: texts only, through a cell visit of the list's own, then the end
      "text2 abc", "text2 de", "end"};
  EXPECT_EQ(trace, want);
  EXPECT_EQ(static_cast<_TPpRoot*>(root)->sum, 5);
  EXPECT_FALSE(scope.provided());  // every provider restored the previous holder
  _Cell* first =
      static_cast<_Cell*>(static_cast<_TPpItems*>(static_cast<_TPpRoot*>(root)->_desc2)->_desc1);
  _TCpItems* second = static_cast<_TCpItems*>(first->_next);
  EXPECT_EQ(second->seen, 2);  // two text cells from here to the end
}

TEST_F(Frame, OutParametersAreTypedAndOptional) {
  NODEPTR num = MkpNum(nullptr, 7);
  std::string s = "here";
  rt::Provide<std::string> p(scope, &s);
  int v = 0;
  Visit(VS1MAP, num, &v);
  EXPECT_EQ(v, 7);
  Visit(VS1MAP, num);  // value dropped
  long wrong = 0;
  EXPECT_THROW(Visit(VS1MAP, num, &wrong), std::logic_error);
  EXPECT_THROW(VS2MAP[Rule::_COUNT], std::logic_error);
  EXPECT_EQ(VS2MAP[Rule::pNum], &_VS0Empty);
}

TEST_F(Frame, RemoteWithoutProviderIsAnError) {
  EXPECT_THROW(*scope, std::logic_error);
  std::string outer = "outer", inner = "inner";
  {
    rt::Provide<std::string> a(scope, &outer);
    {
      rt::Provide<std::string> b(scope, &inner);
      EXPECT_EQ(*scope, "inner");
    }
    EXPECT_EQ(*scope, "outer");
  }
  EXPECT_FALSE(scope.provided());
}

TEST_F(Frame, ReleasingTheTreeDestroysWhatNodesHoldAndReusesMemory) {
  int before = Counted::live;
  NODEPTR first = MkpText(nullptr, "a long text that does not fit in a small string buffer");
  MkExpr(nullptr, MkpText(nullptr, "b"));
  Own<Counted>("owned");
  EXPECT_EQ(Counted::live, before + 4);  // two texts, one chain tag, one owned
  FreeTree();
  EXPECT_EQ(Counted::live, before);
  NODEPTR again = MkpText(nullptr, "c");
  EXPECT_EQ(again, first);  // the same memory again
  // Records start zeroed.
  _TPpNum* n = static_cast<_TPpNum*>(static_cast<NODEPTR>(FrameNode<_TPpNum>(Rule::pNum)));
  EXPECT_EQ(n->_ATTERM_1, 0);
  FreeTree();
  EXPECT_EQ(Counted::live, before);
}

TEST_F(Frame, NodeStackGrowsBy255) {
  FreeNodestack();
  NODEPTR a = MkpNum(nullptr, 1);
  _incrnodestack();
  _nst[_nsp] = a;
  EXPECT_EQ(_nsp, 1);
  EXPECT_EQ(_nodestacksize, 255);
  EXPECT_EQ(_nst[0], nullptr);
  for (int i = 2; i <= 254; ++i) _incrnodestack();
  EXPECT_EQ(_nodestacksize, 255);
  _incrnodestack();
  EXPECT_EQ(_nsp, 255);
  EXPECT_EQ(_nodestacksize, 510);
  EXPECT_EQ(_nst[1], a);
  FreeNodestack();
  EXPECT_EQ(_nsp, 0);
  EXPECT_EQ(_nodestacksize, 0);
}

// A run in the editor's form: nested starts fail and leave the outer run
// alone; a fatal report releases the run's tree; the next run works; lists
// made during a run are released with it.
TEST_F(Frame, RunScopeGuardsNestingAndReleasesOnFailure) {
  FreeTree();
  int before = Counted::live;
  {
    RunScope run;
    EXPECT_TRUE(Running());
    MkpText(nullptr, "kept");
    EXPECT_THROW(RunScope nested, rt::ProcessorBusy);
    EXPECT_TRUE(Running());
    EXPECT_EQ(Counted::live, before + 1);  // the outer tree is untouched
  }
  EXPECT_FALSE(Running());
  EXPECT_EQ(Counted::live, before + 1);  // a finished run keeps its tree
  testing::internal::CaptureStderr();
  try {
    RunScope run;  // releases the previous tree
    EXPECT_EQ(Counted::live, before);
    MkpText(nullptr, "lost");
    MkpPair(nullptr, MkpNum(nullptr, 1), MkpText(nullptr, "misfit"));
  } catch (const rt::FatalError& e) {
    EXPECT_STREQ(e.what(), "RULE pPair: root of subtree no. 2 can not be made a Value node ");
  }
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(Running());
  EXPECT_EQ(Counted::live, before);  // released as the error passed
  {
    RunScope run;
    NODEPTR root = MkpRoot(nullptr, MkpPair(nullptr, MkpNum(nullptr, 1), MkpNum(nullptr, 2)),
                           MkpItems(nullptr, nullptr));
    Voss_ATTREVAL(root);
    EXPECT_EQ(static_cast<_TPpRoot*>(root)->sum, 3);
  }
}

TEST_F(Frame, ListCellsOfARunLiveInItsStore) {
  FreeTree();
  void* base;
  {
    RunScope run;
    base = TreeSpace.base();
    VoidPtrList l = ConsVoidPtrList(nullptr, nullptr);
    EXPECT_EQ(static_cast<void*>(l), base);  // the first allocation of the run
  }
  VoidPtrList outside = ConsVoidPtrList(nullptr, nullptr);
  EXPECT_NE(static_cast<void*>(outside), base);
}

}  // namespace
