// The web action view's tree: its tables against the numbers of its design
// and against the builder rows, the success page's chain rule, and
// the trees that the builders make of actions holding every element kind.
#include "views/webActionView/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/fatal.h"
#include "tests/views/common/treeTests.h"
#include "tests/common/elementMakers.h"

namespace wav = webActionView;

namespace {

using wmtest::completeAction;

TEST(WebActionViewTables, CountsOfRulesSymbolsAndTables) {
  EXPECT_EQ(wav::Rule::_COUNT, 102);
  EXPECT_EQ(wav::Sym::_COUNT, 74);
  EXPECT_EQ(wav::VS1MAP.size(), 102u);
  EXPECT_EQ(wav::VS2MAP.size(), 98u);
  EXPECT_EQ(wav::VS3MAP.size(), 25u);
  // Symbols 63 .. 73 are the lists' cell symbols.
  EXPECT_STREQ(wav::_SymbolName[63], "webActionView_WebNodeFormalParam_type_list");
  EXPECT_STREQ(wav::_SymbolName[73], "webActionView_DataBaseProjection_params_list");
}

// The left-hand symbol of every rule, by rule number, as the design numbers
// them.
const int designedLhs[] = {73, 72, 71, 70, 69, 68, 67, 66, 73, 72, 71, 70, 69, 68, 68, 68, 67,
                           66, 52, 53, 54, 44, 40, 15, 2,  65, 64, 63, 65, 65, 65, 65, 64, 64,
                           64, 64, 63, 63, 63, 63, 63, 63, 63, 63, 63, 49, 62, 61, 60, 59, 58,
                           57, 56, 55, 50, 48, 47, 46, 45, 43, 42, 41, 39, 6,  38, 7,  37, 8,
                           36, 9,  35, 10, 34, 11, 33, 12, 32, 13, 31, 14, 30, 19, 29, 20, 28,
                           27, 26, 21, 25, 24, 23, 22, 18, 17, 16, 5,  4,  3,  51, 1,  0,  0};
static_assert(sizeof(designedLhs) / sizeof(designedLhs[0]) == wav::Rule::_COUNT,
              "one left-hand symbol per rule");

TEST(WebActionViewTables, LeftHandSidesAndNamesOfTheRules) {
  for (int r = 0; r < wav::Rule::_COUNT; ++r)
    EXPECT_EQ(wav::LHSMAP[r], designedLhs[r]) << wav::_RuleName[r];
  struct {
    int rule;
    const char* name;
  } anchors[] = {{0, "pwebActionView_DataBaseProjection_params_end"},
                 {13, "pwebActionView_WebAction_operations_elem_PHPOperation"},
                 {15, "pwebActionView_WebAction_operations_elem_DataBaseProjection"},
                 {24, "pwebActionView_WebNodeFormalParam"},
                 {44, "pwebActionView_WebNodeFormalParam_type_elem_DBBlob"},
                 {45, "rule_1"},
                 {56, "pwebActionView_WebAction_name"},
                 {99, "pwebActionView_WebAction"},
                 {100, "pVIEWROOT_webActionView"},
                 {101, "pVIEWROOT_webActionView_empty"}};
  for (auto a : anchors) EXPECT_STREQ(wav::_RuleName[a.rule], a.name);
}

TEST(WebActionViewTables, ClassRowsMatchTheBuilderTable) {
  WM_EXPECT_CLASS_ROWS_FIT(wav);
  EXPECT_EQ(wmtest::builderCount("webActionView"), 21);
}

// The cells of every list share the frame's walk in visit 1; the cells of
// the text lists in visit 2 as well, the end cells of those lists keep the
// flow state in theirs.
TEST(WebActionViewTables, SharedVisitEntries) {
  for (int r = 8; r <= 17; ++r) EXPECT_EQ(wav::VS1MAP[r], &wav::_VS1listElement) << r;
  for (int r = 28; r <= 44; ++r) {
    EXPECT_EQ(wav::VS1MAP[r], &wav::_VS1listElement) << r;
    EXPECT_EQ(wav::VS2MAP[r], &wav::_VS2listElement) << r;
  }
  for (int r : {25, 26, 27}) EXPECT_NE(wav::VS2MAP[r], &wav::_VS0Empty) << r;
  for (int r = 0; r <= 7; ++r) EXPECT_EQ(wav::VS1MAP[r], &wav::_VS0Empty) << r;
  EXPECT_EQ(wav::VS1MAP[100], &wav::_VS1Child1);
  EXPECT_EQ(wav::VS1MAP[98], &wav::_VS0Empty);
}

// ---------------------------------------------------------------------------
// Coercions.

class WebActionViewCoercion : public ::testing::Test {
 protected:
  wav::RunScope scope;  // the nodes of a test go with the tree store
};

TEST_F(WebActionViewCoercion, AHandlerBecomesTheSuccessPageThroughTheChainRule) {
  wav::NODEPTR handler = wav::FrameNode<wav::NODEPTR_struct>(21);
  wav::NODEPTR page = wav::FrameCoerce(49, nullptr, handler);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->_prod, 45);
  EXPECT_EQ(static_cast<wav::_TPrule_1*>(page)->_desc1, handler);
  EXPECT_EQ(wav::FrameCoerce(44, nullptr, handler), handler);
  EXPECT_EQ(wav::FrameCoerce(44, nullptr, page), nullptr);
  // A node fits no other symbol than its own or the chain rule's; null
  // stays null.
  wav::NODEPTR leaf = wav::MkpwebActionView_WebAction_name(nullptr);
  EXPECT_EQ(wav::FrameCoerce(49, nullptr, leaf), nullptr);
  for (int sym = 0; sym < wav::Sym::_COUNT; ++sym)
    EXPECT_EQ(wav::FrameCoerce(sym, nullptr, nullptr), nullptr);
  try {
    wav::Mkrule_1(nullptr, leaf);
    ADD_FAILURE() << "rule_1 took a misfit";
  } catch (const rt::FatalError& e) {
    EXPECT_STREQ(e.what(),
                 "RULE rule_1: root of subtree no. 1 can not be made a "
                 "webActionView_ActionHandler node ");
  }
}

// ---------------------------------------------------------------------------
// Trees of runs.

WM_TREE_DUMP_OF(webActionView, WebAction)

// The rule names of a dump, in order, without their indentation.
std::vector<std::string> rulesOf(const std::string& dump) {
  std::vector<std::string> out;
  std::string line;
  for (char c : dump) {
    if (c != '\n') {
      if (c != ' ') line += c;
      continue;
    }
    out.push_back(line);
    line.clear();
  }
  return out;
}
int count(const std::vector<std::string>& rules, const std::string& name) {
  int n = 0;
  for (const std::string& r : rules) n += r == name;
  return n;
}

// An action with every element kind the view builds: the nine column types,
// the four expressions in both kinds of actual parameter, the three
// operation kinds (with error handlers) and the success page.
MEWebAction* fullAction() {
  MEWebAction* action = completeAction();
  for (LanguageObject* t : std::vector<LanguageObject*>{
           new MEDBString, new MEDBInteger, new MEDBFloat, new MEDBDouble, new MEDBBigInt,
           new MEDBDate, new MEDBTimeStamp, new MEDBBoolean, new MEDBBlob}) {
    MEWebNodeFormalParam* p = new MEWebNodeFormalParam;
    p->get_type()->insertAtEnd(t);
    action->get_formalParameter()->insertAtEnd(p);
  }
  action->get_formalParameter()->insertAtEnd(new MEWebNodeFormalParam);  // untyped
  auto expressions = [] {
    return std::vector<LanguageObject*>{
        new MEWebNodeConstantExpression, new MEWebNodeComputedExpression,
        new MEWebNodeVariableExpression, new MEWebNodeColumnExpression};
  };
  MEPHPOperation* php = new MEPHPOperation;
  php->get_errorhandler()->insertAtEnd(new MEActionHandler);
  MEDataBaseOperation* dbop = new MEDataBaseOperation;
  dbop->get_errorhandler()->insertAtEnd(new MEActionHandler);
  MEDataBaseProjection* projection = new MEDataBaseProjection;
  projection->get_errorhandler()->insertAtEnd(new MEActionHandler);
  for (LanguageObject* x : expressions()) {
    MEDataSourceActualParam* p = new MEDataSourceActualParam;
    p->get_expressions()->insertAtEnd(x);
    dbop->get_params()->insertAtEnd(p);
  }
  projection->get_params()->insertAtEnd(new MEDataSourceActualParam);  // no expression
  // The operations in the order PHP, database operation, projection, PHP.
  for (LanguageObject* op : std::vector<LanguageObject*>{php, dbop, projection, new MEPHPOperation})
    action->get_operations()->insertAtEnd(op);
  MEActionHandler* success = dynamic_cast<MEActionHandler*>(action->get_successpage()->getFirst());
  for (LanguageObject* x : expressions()) {
    MEWebNodeActualParam* p = new MEWebNodeActualParam;
    p->get_expressions()->insertAtEnd(x);
    success->get_params()->insertAtEnd(p);
  }
  success->get_params()->insertAtEnd(new MEWebNodeActualParam);  // no expression
  return action;
}

TEST(WebActionViewTree, EveryElementKindBuildsInModelOrder) {
  std::vector<std::string> rules = rulesOf(dumpOf(fullAction()));
  ASSERT_FALSE(rules.empty());
  EXPECT_EQ(rules[0], "pVIEWROOT_webActionView");
  EXPECT_EQ(rules[1], "pwebActionView_WebAction");
  // Every class rule is there: 21 model classes.
  int classes = 0;
  for (int r = 0; r < wav::Rule::_COUNT; ++r)
    if (wav::_RuleKind[r] == rt::RuleKind::Class) {
      ++classes;
      EXPECT_GT(count(rules, wav::_RuleName[r]), 0) << wav::_RuleName[r];
    }
  EXPECT_EQ(classes, 21);
  // The operations' cells in model order; the four error and success
  // handlers, the success page once through its chain rule.
  std::vector<std::string> cells;
  for (const std::string& r : rules)
    if (r.rfind("pwebActionView_WebAction_operations_elem_", 0) == 0) cells.push_back(r);
  EXPECT_EQ(cells,
            (std::vector<std::string>{"pwebActionView_WebAction_operations_elem_PHPOperation",
                                      "pwebActionView_WebAction_operations_elem_DataBaseOperation",
                                      "pwebActionView_WebAction_operations_elem_DataBaseProjection",
                                      "pwebActionView_WebAction_operations_elem_PHPOperation"}));
  EXPECT_EQ(count(rules, "pwebActionView_ActionHandler"), 4);
  EXPECT_EQ(count(rules, "rule_1"), 1);
  // Every list ends in its end cell; the empty '!' lists (the untyped
  // parameter, the parameters without expression) are an end cell alone.
  EXPECT_EQ(count(rules, "pwebActionView_WebNodeFormalParam_type_end"), 10);
  EXPECT_EQ(count(rules, "pwebActionView_WebNodeFormalParam_type_elem_DBTimeStamp"), 1);
  EXPECT_EQ(count(rules, "pwebActionView_DataSourceActualParam_expressions_end"), 5);
  EXPECT_EQ(count(rules, "pwebActionView_WebNodeActualParam_expressions_end"), 5);
  EXPECT_EQ(
      count(rules, "pwebActionView_WebNodeActualParam_expressions_elem_WebNodeColumnExpression"),
      1);
}

TEST(WebActionViewTree, SmallestActionIsItsPartsAndEmptyLists) {
  EXPECT_EQ(dumpOf(completeAction()),
            "pVIEWROOT_webActionView\n"
            "  pwebActionView_WebAction\n"
            "    pwebActionView_WebAction_name\n"
            "    pwebActionView_WebAction_formalParameter\n"
            "      pwebActionView_WebAction_formalParameter_end\n"
            "    rule_1\n"
            "      pwebActionView_ActionHandler\n"
            "        pwebActionView_ActionHandler_targetpage\n"
            "        pwebActionView_ActionHandler_params\n"
            "          pwebActionView_ActionHandler_params_end\n"
            "    pwebActionView_WebAction_operations\n"
            "      pwebActionView_WebAction_operations_end\n"
            "    pwebActionView_WebAction_position\n");
}

TEST(WebActionViewTree, AnActionWithoutSuccessPageFailsEveryTime) {
  MEWebAction* action = new MEWebAction;
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(thrownText([&] { runProcessor_webActionView(action); }),
              "Required subelement is missing");
    EXPECT_FALSE(wav::Running());
  }
  // With its success page the run gets past the builders to the first
  // script procedure, which this test's interpreter lacks.
  action->get_successpage()->insertAtEnd(new MEActionHandler);
  EXPECT_EQ(thrownText([&] { runProcessor_webActionView(action); }),
            "Error while executing command: invalid command name \"::font::get\"");
}

}  // namespace
