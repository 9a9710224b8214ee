// The root view's tree: its tables against the counts and anchors of its
// design and against the builder rows, the coercions and chain
// rules, and the trees that runs build (as preorder dumps of rule names).
#include "views/rootView/frame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/fatal.h"
#include "tcl/commandFrame.h"
#include "tests/views/common/treeTests.h"
#include "tests/common/elementMakers.h"
#include "tests/common/rootViewStubs.h"
#include "tests/views/rootView/completeApplication.h"

namespace rv = rootView;

namespace {

using wmtest::completeAction;
using wmtest::pageWithFrame;
using wmtest::withCondition;

// ---------------------------------------------------------------------------
// The grammar rows, counted and read back as text.

#define WM_FRAME_GRAMMAR "views/rootView/grammar.def"
#define WM_FRAME_SCOPE rv
#include "tests/views/common/grammarRows.inc"

TEST(RootViewTables, CountsOfRulesSymbolsAndTables) {
  EXPECT_EQ(rv::Rule::_COUNT, 422);
  EXPECT_EQ(rv::Sym::_COUNT, 328);
  // The symbols and the inner symbols of lists; the class and leaf rules,
  // the lists with an end rule each and their cells, the chain rules, the
  // root rule and the extra childless root rule.
  std::map<std::string, int> kinds = kindCounts(grammarRows());
  EXPECT_EQ(kinds["CLASS"] + kinds["LEAF"], 219);
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"SYMBOL", 282},
                                               {"CHAIN_SYMBOL", 46},
                                               {"CLASS", 79},
                                               {"LEAF", 140},
                                               {"LIST", 46},
                                               {"END", 46},
                                               {"CELL", 93},
                                               {"CHAIN", 16},
                                               {"RULE", 2}}));
  EXPECT_EQ(rv::VS1MAP.size(), 422);
  EXPECT_EQ(rv::VS2MAP.size(), 94);
  EXPECT_EQ(rv::VS3MAP.size(), 38);
  EXPECT_EQ(rv::VS4MAP.size(), 11);
}

TEST(RootViewTables, SharedVisitEntries) {
  // The shared entries: the cells walk their lists in visit 1 (the type
  // list's cells in visit 2 too), the root reaches the Root, and the end
  // cells do nothing in visit 1.
  const std::vector<Row> rows = grammarRows();
  int cells = 0, typeCells = 0, empty1 = 0;
  for (const Row& r : rows) {
    if (r.kind == "SYMBOL" || r.kind == "CHAIN_SYMBOL") continue;
    SCOPED_TRACE(r.name);
    if (r.kind == "CELL") {
      ++cells;
      EXPECT_EQ(rv::VS1MAP[r.num], &rv::_VS1listElement);
      if (r.rest == "prootView_WebNodeFormalParam_type") {
        ++typeCells;
        EXPECT_EQ(rv::VS2MAP[r.num], &rv::_VS2listElement);
      }
    } else if (r.name == "pVIEWROOT_rootView") {
      EXPECT_EQ(rv::VS1MAP[r.num], &rv::_VS1Child1);
    } else if (r.kind == "END" || r.num == 421) {
      ++empty1;
      EXPECT_EQ(rv::VS1MAP[r.num], &rv::_VS0Empty);
    }
  }
  EXPECT_EQ(cells, 93);
  EXPECT_EQ(typeCells, 9);
  EXPECT_EQ(empty1, 47);
}

TEST(RootViewTables, LeftHandSidesOfTheNamedRules) {
  struct {
    int rule;
    int lhs;
  } anchors[] = {
      {36, 27},   // prootView_WebApplication: rootView_WebApplication
      {71, 36},   // prootView_WebApplication_name
      {70, 40},   // prootView_WebApplication_frames
      {18, 286},  // its end rule: the list's chain symbol
      {26, 286},  // its cell rule
      {91, 5},    // prootView_WebNodeFormalParam_type
      {38, 282}, {47, 282}, {0, 291}, {1, 289}, {2, 291}, {7, 289}, {419, 1},  // prootView_Root
      {420, 0},  {421, 0},
  };
  for (auto a : anchors) EXPECT_EQ(rv::LHSMAP[a.rule], a.lhs) << rv::_RuleName[a.rule];
  EXPECT_STREQ(rv::_RuleName[36], "prootView_WebApplication");
  EXPECT_STREQ(rv::_SymbolName[27], "rootView_WebApplication");
  EXPECT_STREQ(rv::_SymbolName[327], "rootView_ActionConnection_actualParams_chain");
}

// The class rows against the builder rows: every rootView builder
// has its class rule, for the same model class, with the same children.
TEST(RootViewTables, ClassRowsMatchTheBuilderTable) {
  WM_EXPECT_CLASS_ROWS_FIT(rv);
  EXPECT_EQ(wmtest::builderCount("rootView"), 79);
}

// ---------------------------------------------------------------------------
// Coercions and chain rules.

struct Chain {
  const char* rule;
  int num;
  int wrapped;
  int yielded;
};
const Chain chains[] = {
    {"rule_1", 28, 27, 25},     {"rule_2", 27, 46, 37},     {"rule_3", 51, 47, 38},
    {"rule_4", 50, 48, 39},     {"rule_5", 49, 50, 41},     {"rule_6", 48, 15, 42},
    {"rule_7", 208, 77, 74},    {"rule_8", 207, 77, 131},   {"rule_9", 206, 163, 169},
    {"rule_10", 205, 202, 199}, {"rule_11", 204, 202, 208}, {"rule_12", 203, 202, 213},
    {"rule_13", 202, 202, 218}, {"rule_14", 201, 202, 223}, {"rule_15", 200, 202, 228},
    {"rule_16", 199, 202, 235},
};

class RootViewCoercion : public ::testing::Test {
 protected:
  rv::RunScope scope;  // the nodes of a test go with the tree store
};

// The one child of a chain node.
rv::NODEPTR chainChildOf(rv::NODEPTR n) {
#define WM_CHAIN(rule, ...) \
  if (n->_prod == rv::Rule::rule) return static_cast<rv::_TP##rule*>(n)->_desc1;
#define WM_FRAME_GRAMMAR "views/rootView/grammar.def"
#include "runtime/frameGrammar.inc"
#undef WM_FRAME_GRAMMAR
  return nullptr;
}

// A node of the given symbol: a fresh node of the (first) rule deriving it.
rv::NODEPTR nodeOf(int sym) {
  for (int r = 0; r < rv::Rule::_COUNT; ++r)
    if (rv::LHSMAP[r] == sym) return rv::FrameNode<rv::NODEPTR_struct>(r);
  return nullptr;
}

TEST_F(RootViewCoercion, ChainRulesWrapTheirSymbolOnly) {
  for (const Chain& c : chains) {
    SCOPED_TRACE(c.rule);
    EXPECT_STREQ(rv::_RuleName[c.num], c.rule);
    EXPECT_EQ(rv::LHSMAP[c.num], c.yielded);
    rv::NODEPTR t = nodeOf(c.wrapped);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(rv::FrameCoerce(c.wrapped, nullptr, t), t);  // its own symbol: itself
    rv::NODEPTR w = rv::FrameCoerce(c.yielded, nullptr, t);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->_prod, c.num);
    EXPECT_EQ(chainChildOf(w), t);
    EXPECT_EQ(rv::FrameCoerce(c.yielded, nullptr, w), w);        // once wrapped, kept
    EXPECT_EQ(rv::FrameCoerce(c.wrapped, nullptr, w), nullptr);  // and not unwrapped
    EXPECT_EQ(rv::FrameCoerce(c.yielded, nullptr, nullptr), nullptr);
  }
  // A frame becomes a page's frame by rule_7, a table cell's content by
  // rule_8; a form condition fits no other position than the seven.
  rv::NODEPTR frame = nodeOf(77);
  EXPECT_EQ(rv::MkrootView_WebPage_frame(nullptr, frame)->_prod, 208);
  EXPECT_EQ(rv::MkrootView_TableCell_content(nullptr, frame)->_prod, 207);
  rv::NODEPTR condition = nodeOf(202);
  EXPECT_EQ(rv::MkrootView_FormularCondition(nullptr, condition), condition);
  EXPECT_EQ(rv::MkrootView_WebPage_frame(nullptr, condition), nullptr);
  EXPECT_EQ(rv::MkrootView_Root_webApp(nullptr, condition), nullptr);
  // Null stays null whatever the symbol.
  for (int sym = 0; sym < rv::Sym::_COUNT; ++sym)
    EXPECT_EQ(rv::FrameCoerce(sym, nullptr, nullptr), nullptr);
}

TEST_F(RootViewCoercion, ChainRuleWithAMisfitChildReportsItsRule) {
  rv::NODEPTR leaf = rv::MkprootView_Library_name(nullptr);
  const char* wrappedName[] = {
      "rootView_WebApplication", "rootView_RootWebZone",     "rootView_NavigationBar",
      "rootView_StyleSheet",     "rootView_MetaInformation", "rootView_DataBase",
      "rootView_Frame",          "rootView_Frame",           "rootView_ActionHandler"};
#define WM_CHAIN_MAKER(k) [](rv::NODEPTR n) { return rv::Mkrule_##k(nullptr, n); }
  rv::NODEPTR (*make[])(rv::NODEPTR) = {
      WM_CHAIN_MAKER(1),  WM_CHAIN_MAKER(2),  WM_CHAIN_MAKER(3),  WM_CHAIN_MAKER(4),
      WM_CHAIN_MAKER(5),  WM_CHAIN_MAKER(6),  WM_CHAIN_MAKER(7),  WM_CHAIN_MAKER(8),
      WM_CHAIN_MAKER(9),  WM_CHAIN_MAKER(10), WM_CHAIN_MAKER(11), WM_CHAIN_MAKER(12),
      WM_CHAIN_MAKER(13), WM_CHAIN_MAKER(14), WM_CHAIN_MAKER(15), WM_CHAIN_MAKER(16)};
#undef WM_CHAIN_MAKER
  for (int i = 0; i < 16; ++i) {
    std::string want = std::string("RULE ") + chains[i].rule +
                       ": root of subtree no. 1 can not be made a " +
                       (i < 9 ? wrappedName[i] : "rootView_FormularCondition") + " node ";
    try {
      make[i](leaf);
      ADD_FAILURE() << chains[i].rule << " took a misfit";
    } catch (const rt::FatalError& e) {
      EXPECT_EQ(e.what(), want);
    }
  }
}

// ---------------------------------------------------------------------------
// Trees of runs.

std::string readFile(const std::string& name) {
  std::ifstream in(std::string(WM_ROOTVIEW_TEST_DIR) + "/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

WM_TREE_DUMP_OF(rootView, Root)

TEST(RootViewTree, MinimalApplication) {
  MERoot* root = rootOf(completeApplication());
  EXPECT_EQ(dumpOf(root), readFile("cases/minimal.tree"));
}

// A model holding every element kind the root view builds, several kinds in
// one list in a mixed order.
MERoot* fullModel() {
  MEWebApplication* app = completeApplication();
  MERoot* root = rootOf(app);
  MELibrary* lib = new MELibrary;
  root->get_library()->insertAtEnd(lib);
  MEFormularConditionDefinition* def = new MEFormularConditionDefinition;
  def->get_params()->insertAtEnd(new MEFormularConditionFormalParam);
  lib->get_formularconditions()->insertAtEnd(def);
  lib->get_navigationElement()->insertAtEnd(new MENavigationElement);

  MEGlobalFrame* global = new MEGlobalFrame;
  global->get_components()->insertAtEnd(new MEFrameRef);
  app->get_frames()->insertAtEnd(global);
  app->get_roles()->insertAtEnd(new MEWebRole);
  app->get_linksExtern()->insertAtEnd(new MELinkTargetExtern);

  MENavigationBar* bar = dynamic_cast<MENavigationBar*>(app->get_navigationBar()->getFirst());
  bar->get_elements()->insertAtEnd(new MENavigationBarElement);
  MEMetaInformation* meta = dynamic_cast<MEMetaInformation*>(app->get_meta()->getFirst());
  meta->get_elements()->insertAtEnd(new MEMetaInformationElement);
  MEStyleSheet* sheet = dynamic_cast<MEStyleSheet*>(app->get_styleSheet()->getFirst());
  MECustomStyleSheetBlock* custom = new MECustomStyleSheetBlock;
  sheet->get_custom()->insertAtEnd(custom);
  MEStyleSheetPair* pair = new MEStyleSheetPair;
  pair->get_value()->insertAtEnd(new MEColorValue);
  custom->get_pairs()->insertAtEnd(pair);
  MEHtmlStyleSheetBlock* html = new MEHtmlStyleSheetBlock;
  sheet->get_default()->insertAtEnd(html);
  for (LanguageObject* v : std::vector<LanguageObject*>{
           new MESizeValue, new MEFamilyValue, new MEStyleValue, new MEHeadingValue,
           new MEAlignmentValue, new MEListValue, new MECustomValue}) {
    MEStyleSheetPair* p = new MEStyleSheetPair;
    p->get_value()->insertAtEnd(v);
    html->get_pairs()->insertAtEnd(p);
  }

  MERootWebZone* zone = dynamic_cast<MERootWebZone*>(app->get_webZone()->getFirst());
  zone->get_roles()->insertAtEnd(new MEWebRoleRef);
  // Targets in the order action, sub-zone, page.
  MEWebAction* action = completeAction();
  zone->get_webTargets()->insertAtEnd(action);
  MESubWebZone* sub = new MESubWebZone;
  zone->get_webTargets()->insertAtEnd(sub);
  MEWebPage* page = pageWithFrame();
  zone->get_webTargets()->insertAtEnd(page);

  MEWebNodeFormalParam* param = new MEWebNodeFormalParam;
  param->get_type()->insertAtEnd(new MEDBInteger);
  sub->get_globalparams()->insertAtEnd(param);
  sub->get_roles()->insertAtEnd(new MEWebRoleRef);
  sub->get_webTargets()->insertAtEnd(pageWithFrame());
  // Formal parameters of the page and of the action, one column type each
  // (the first of the page's has none).
  auto typedParam = [](LanguageObject* type) {
    MEWebNodeFormalParam* p = new MEWebNodeFormalParam;
    p->get_type()->insertAtEnd(type);
    return p;
  };
  page->get_formalParameter()->insertAtEnd(new MEWebNodeFormalParam);
  for (LanguageObject* t :
       std::vector<LanguageObject*>{new MEDBString, new MEDBFloat, new MEDBDouble, new MEDBBigInt})
    page->get_formalParameter()->insertAtEnd(typedParam(t));
  for (LanguageObject* t :
       std::vector<LanguageObject*>{new MEDBDate, new MEDBTimeStamp, new MEDBBoolean, new MEDBBlob})
    action->get_formalParameter()->insertAtEnd(typedParam(t));

  // The action's operations: a projection, a PHP operation and a database
  // operation, with handlers and parameters.
  MEDataBaseProjection* projection = new MEDataBaseProjection;
  MEDataSourceActualParam* dsParam = new MEDataSourceActualParam;
  for (LanguageObject* x :
       std::vector<LanguageObject*>{new MEWebNodeColumnExpression, new MEWebNodeConstantExpression})
    dsParam->get_expressions()->insertAtEnd(x);
  projection->get_params()->insertAtEnd(dsParam);
  action->get_operations()->insertAtEnd(projection);
  MEPHPOperation* php = new MEPHPOperation;
  php->get_errorhandler()->insertAtEnd(new MEActionHandler);
  action->get_operations()->insertAtEnd(php);
  MEDataBaseOperation* dbop = new MEDataBaseOperation;
  dbop->get_errorhandler()->insertAtEnd(new MEActionHandler);
  dbop->get_params()->insertAtEnd(new MEDataSourceActualParam);
  action->get_operations()->insertAtEnd(dbop);
  MEActionHandler* success = dynamic_cast<MEActionHandler*>(action->get_successpage()->getFirst());
  MEWebNodeActualParam* actual = new MEWebNodeActualParam;
  for (LanguageObject* x : std::vector<LanguageObject*>{new MEWebNodeVariableExpression,
                                                        new MEWebNodeComputedExpression})
    actual->get_expressions()->insertAtEnd(x);
  success->get_params()->insertAtEnd(actual);

  // The page's frame: every kind of component.
  MEFrame* frame = dynamic_cast<MEFrame*>(page->get_frame()->getFirst());
  MEParagraph* para = new MEParagraph;
  para->get_fragments()->insertAtEnd(new MEOutputElement);
  para->get_fragments()->insertAtEnd(new METextFragment);
  para->get_fragments()->insertAtEnd(new MEImageFragment);
  MEHeading* heading = new MEHeading;
  METable* table = wmtest::tableOfOneCell(new MEFrame);
  MEFormular* form = new MEFormular;
  MEFormularRadioGroupElement* radio = withCondition(new MEFormularRadioGroupElement);
  radio->get_elements()->insertAtEnd(new MEFormularRadioElement);
  MEFormularSelectElement* select = withCondition(new MEFormularSelectElement);
  MEFormularDataSourceSelectOption* dsOption = new MEFormularDataSourceSelectOption;
  dsOption->get_params()->insertAtEnd(new MEDataSourceActualParam);
  select->get_options()->insertAtEnd(dsOption);
  // The role takes at most one option while editing; the list takes all.
  select->get_options()->insertAtEnd(new MEFormularConstantSelectOption);
  select->get_options()->insertAtEnd(new MEFormularPHPScriptSelectOption);
  MEFormularCondition* cond =
      dynamic_cast<MEFormularCondition*>(select->get_condition()->getFirst());
  cond->get_params()->insertAtEnd(new MEFormularConditionActualParam);
  for (LanguageObject* x : std::vector<LanguageObject*>{
           select, withCondition(new MEFormularTextElement),
           withCondition(new MEFormularFileElement), withCondition(new MEFormularTextAreaElement),
           withCondition(new MEFormularPasswordElement),
           withCondition(new MEFormularCheckboxElement), radio})
    form->get_elements()->insertAtEnd(x);
  form->get_actualParams()->insertAtEnd(new MEWebNodeActualParam);
  MEListOutputElement* output = new MEListOutputElement;
  output->get_dataSourceActualParams()->insertAtEnd(new MEDataSourceActualParam);
  MEActionConnection* connection = new MEActionConnection;
  connection->get_actualParams()->insertAtEnd(new MEListOutputActualParam);
  output->get_actionConnections()->insertAtEnd(connection);
  for (LanguageObject* x :
       std::vector<LanguageObject*>{output, form, table, heading, para, new MEFrameRef})
    frame->get_components()->insertAtEnd(x);
  zone->get_webTargets()->insertAtEnd(pageWithFrame());
  return root;
}

TEST(RootViewTree, EveryElementKind) {
  MERoot* root = fullModel();
  const std::string dump = dumpOf(root);
  EXPECT_EQ(dump, readFile("cases/full.tree"));
  // Every class rule occurs.
  for (const Row& r : grammarRows()) {
    if (r.kind == "CLASS") {
      EXPECT_NE(dump.find(" " + r.name + "\n"), std::string::npos) << r.name;
    }
  }
}

// A long list is built and dumped in order, without recursion as deep as it.
TEST(RootViewTree, LongListInModelOrder) {
  MEWebApplication* app = completeApplication();
  MERoot* root = rootOf(app);
  const int n = 20000;
  for (int i = 0; i < n; ++i) app->get_roles()->insertAtEnd(new MEWebRole);
  const std::string dump = dumpOf(root);
  const std::string cell =
      "          prootView_WebApplication_roles_elem\n"
      "            prootView_WebRole\n"
      "              prootView_WebRole_name\n"
      "              prootView_WebRole_color\n";
  wmtest::expectRunThen(dump, cell, n, "          prootView_WebApplication_roles_end\n");
}

// The scripts' procedures a run calls, answering as the drawing layers would
// (the runs here look at the tree, not at the drawing).
void defineDrawingStubs() { tclEval(rootViewDrawingStubs); }

TEST(RootViewTree, RunsOnTheModelWork) {
  defineDrawingStubs();
  MERoot* root = fullModel();
  runProcessor_rootView(root);
  runProcessor_rootView(root);
  EXPECT_FALSE(rv::Running());
}

// A subtree that fits no symbol, inside a command as the start command runs
// one: the report on standard error, the command's error, the tree released,
// and the next run of the model works.
rv::NODEPTR misfitChild(GeneratedLanguageObject* root) {
  rv::NODEPTR library = rv::MkprootView_Root_library(nullptr, nullptr);
  return rv::MkprootView_Root(nullptr, dynamic_cast<MERoot*>(root),
                              rv::MkprootView_Library_name(nullptr), library);
}
rv::NODEPTR misfitElement(GeneratedLanguageObject*) {
  return rv::MkprootView_Root_library(nullptr, rv::MkprootView_Library_name(nullptr));
}
TEST(RootViewTree, AMisfitFailsTheCommandAndTheNextRunWorks) {
  defineDrawingStubs();
  wmtest::expectMisfitsFailTheCommand<rv::NODEPTR_struct, MERoot>(
      rv::hooks, runProcessor_rootView, rv::Running, rv::TreeSpace, rootOf(completeApplication()),
      {{misfitChild,
        "RULE prootView_Root: root of subtree no. 1 can not be made a rootView_Root_webApp node "},
       {misfitElement, "a prootView_Root_library list element node can not be generated "}});
}

// A required sub-element that is missing ends the run before the evaluator
// with the builders' error; the nodes built so far go with it, and once the
// element is there the next run works.
TEST(RootViewTree, MissingRequiredElementThenARunThatWorks) {
  defineDrawingStubs();
  MEWebApplication* app = completeApplication();
  MERoot* root = rootOf(app);
  MEDataBase* database = dynamic_cast<MEDataBase*>(app->get_database()->getFirst());
  database->extract();
  EXPECT_EQ(thrownText([&] { runProcessor_rootView(root); }), "Required subelement is missing");
  EXPECT_FALSE(rv::Running());
  EXPECT_EQ(rv::TreeSpace.pendingActions(), 0u);
  app->get_database()->insertAtEnd(database);
  EXPECT_EQ(thrownText([&] { runProcessor_rootView(root); }), "");
  EXPECT_GT(rv::TreeSpace.pendingActions(), 0u);  // the tree stays until the next run
}

}  // namespace
