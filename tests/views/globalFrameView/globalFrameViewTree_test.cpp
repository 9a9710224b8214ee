// The global frame view's tree: its tables against the counts of its design
// and against the model's builder table, the chain rules the coercions
// insert, the tree a global frame with every element kind builds (a preorder
// dump of rule names), long lists, and the builders' refusals.
#include "views/globalFrameView/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/builderRows.h"
#include "tests/model/modelTestEnv.h"

namespace gf = globalFrameView;

namespace {

struct Row {
  std::string kind;  // SYMBOL CHAIN_SYMBOL CLASS LEAF CHAIN LIST END CELL RULE
  int num;
  std::string name;
  std::string lhs;  // the left-hand symbol (chain rules: also the child after "->")
};
std::vector<Row> grammarRows() {
  std::vector<Row> rows;
#define WM_SYMBOL(code, name) rows.push_back({"SYMBOL", code, #name, ""});
#define WM_CHAIN_SYMBOL(code, name) rows.push_back({"CHAIN_SYMBOL", code, #name, ""});
#define WM_CLASS(num, rule, lhs, visits, MEClass, members, ...) \
  rows.push_back({"CLASS", num, #rule, #lhs});
#define WM_LEAF(num, rule, lhs, visits, members) rows.push_back({"LEAF", num, #rule, #lhs});
#define WM_CHAIN(num, rule, lhs, visits, members, child) \
  rows.push_back({"CHAIN", num, #rule, #lhs " -> " #child});
#define WM_LIST(num, rule, lhs, visits, members, chainSym, endNum, endRule) \
  rows.push_back({"LIST", num, #rule, #lhs});                               \
  rows.push_back({"END", endNum, #endRule, #chainSym});
#define WM_CELL(num, rule, list, visits, elemSym) rows.push_back({"CELL", num, #rule, #list});
#define WM_RULE(num, rule, lhs, visits, members, ...) rows.push_back({"RULE", num, #rule, #lhs});
#include "views/globalFrameView/grammar.def"
  return rows;
}
int countKind(const std::vector<Row> &rows, const std::string &kind) {
  int n = 0;
  for (const Row &r : rows) n += r.kind == kind;
  return n;
}

// 197 rules: 35 class rules, 75 leaves, 17 lists with their 17 end rules
// and 43 cells, the seven chain rules (six conditions, a cell's frame), the
// check box's type node and the root rule (chains too), the childless root
// rule; 153 symbols: 136 with a coercion, one inner symbol per list.
TEST(GlobalFrameViewTables, CountsOfRulesAndSymbols) {
  const std::vector<Row> rows = grammarRows();
  EXPECT_EQ(gf::Rule::_COUNT, 197);
  EXPECT_EQ(countKind(rows, "CLASS"), 35);
  EXPECT_EQ(countKind(rows, "LEAF"), 75);
  EXPECT_EQ(countKind(rows, "LIST"), 17);
  EXPECT_EQ(countKind(rows, "END"), 17);
  EXPECT_EQ(countKind(rows, "CELL"), 43);
  EXPECT_EQ(countKind(rows, "CHAIN"), 9);
  EXPECT_EQ(countKind(rows, "RULE"), 1);
  EXPECT_EQ(gf::Sym::_COUNT, 153);
  EXPECT_EQ(countKind(rows, "SYMBOL"), 136);
  EXPECT_EQ(countKind(rows, "CHAIN_SYMBOL"), 17);
}

// The chain rules by name: what each wraps (the names the view's visits and
// reports use).
TEST(GlobalFrameViewTables, ChainRules) {
  std::vector<std::string> chains;
  for (const Row &r : grammarRows())
    if (r.kind == "CHAIN") chains.push_back(r.name + ": " + r.lhs);
  std::sort(chains.begin(), chains.end());
  const std::string f = "globalFrameView_";
  EXPECT_EQ(
      chains,
      (std::vector<std::string>{
          "pVIEWROOT_globalFrameView: VIEWROOT_globalFrameView -> " + f + "GlobalFrame",
          "p" + f + "FormularCheckboxElement_type: " + f + "FormularCheckboxElement_type -> " + f +
              "FormularCheckboxElement_name",
          "rule_1: " + f + "FormularCheckboxElement_condition -> " + f + "FormularCondition",
          "rule_2: " + f + "FormularTextElement_condition -> " + f + "FormularCondition",
          "rule_3: " + f + "FormularFileElement_condition -> " + f + "FormularCondition",
          "rule_4: " + f + "FormularPasswordElement_condition -> " + f + "FormularCondition",
          "rule_5: " + f + "FormularTextAreaElement_condition -> " + f + "FormularCondition",
          "rule_6: " + f + "TableCell_content -> " + f + "Frame",
          "rule_7: " + f + "FormularRadioGroupElement_condition -> " + f + "FormularCondition",
      }));
}

TEST(GlobalFrameViewTables, ClassRowsMatchTheBuilderTable) {
  EXPECT_EQ(wmtest::checkClassRows(gf::_Grammar(), wmtest::modelBuilderRows()),
            std::vector<std::string>());
}

// ---------------------------------------------------------------------------
// Trees.

// The expected dump kept beside the test; with WM_GOLDEN_UPDATE=1 in the
// environment the dump is written there instead (then read the difference).
std::string expectedDump(const std::string &name, const std::string &dump) {
  const std::string path = std::string(WM_GLOBALFRAMEVIEW_TEST_DIR) + "/" + name;
  const char *update = std::getenv("WM_GOLDEN_UPDATE");
  if (update && std::string(update) == "1") std::ofstream(path) << dump;
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string dumpOf(MEGlobalFrame *frame) {
  gf::RunScope scope;
  return gf::DumpTree(gf::MkpVIEWROOT_globalFrameView(nullptr, frame->buildTree_globalFrameView()));
}

template <class T>
T *withCondition(T *e) {
  e->get_condition()->insertAtEnd(new MEFormularCondition);
  return e;
}
template <class L>
void append(L *list, std::initializer_list<LanguageObject *> elements) {
  for (LanguageObject *e : elements) list->insertAtEnd(e);
}

// A global frame holding every element kind the view builds, several kinds
// in one list in a mixed order: a table whose cell's frame holds a frame
// reference, each of the seven form elements, every option and expression.
MEGlobalFrame *fullGlobalFrame() {
  MEGlobalFrame *global = new MEGlobalFrame;
  MEParagraph *para = new MEParagraph;
  append(para->get_fragments(), {new MEImageFragment, new MEOutputElement, new METextFragment});
  METable *table = new METable;
  METableRow *row = new METableRow;
  METableCell *cell = new METableCell;
  MEFrame *inner = new MEFrame;
  append(inner->get_components(), {new MEFrameRef});
  cell->get_content()->insertAtEnd(inner);
  row->get_cells()->insertAtEnd(cell);
  table->get_rows()->insertAtEnd(row);
  table->get_columns()->insertAtEnd(new METableColumn);

  MEFormular *form = new MEFormular;
  MEFormularRadioGroupElement *radio = withCondition(new MEFormularRadioGroupElement);
  radio->get_elements()->insertAtEnd(new MEFormularRadioElement);
  MEFormularSelectElement *select = new MEFormularSelectElement;
  MEFormularDataSourceSelectOption *dsOption = new MEFormularDataSourceSelectOption;
  MEDataSourceActualParam *dsParam = new MEDataSourceActualParam;
  append(dsParam->get_expressions(),
         {new MEWebNodeColumnExpression, new MEWebNodeConstantExpression,
          new MEWebNodeComputedExpression, new MEWebNodeVariableExpression});
  dsOption->get_params()->insertAtEnd(dsParam);
  append(select->get_options(),
         {new MEFormularPHPScriptSelectOption, dsOption, new MEFormularConstantSelectOption});
  MEFormularTextElement *text = withCondition(new MEFormularTextElement);
  dynamic_cast<MEFormularCondition *>(text->get_condition()->getFirst())
      ->get_params()
      ->insertAtEnd(new MEFormularConditionActualParam);
  append(form->get_elements(),
         {withCondition(new MEFormularCheckboxElement), select, text,
          withCondition(new MEFormularFileElement), withCondition(new MEFormularTextAreaElement),
          withCondition(new MEFormularPasswordElement), radio});
  MEWebNodeActualParam *actual = new MEWebNodeActualParam;
  append(actual->get_expressions(),
         {new MEWebNodeVariableExpression, new MEWebNodeConstantExpression});
  form->get_actualParams()->insertAtEnd(actual);

  MEListOutputElement *list = new MEListOutputElement;
  list->get_dataSourceActualParams()->insertAtEnd(new MEDataSourceActualParam);
  MEActionConnection *connection = new MEActionConnection;
  connection->get_actualParams()->insertAtEnd(new MEListOutputActualParam);
  list->get_actionConnections()->insertAtEnd(connection);
  append(global->get_components(), {list, form, table, new MEHeading, para, new MEFrameRef});
  return global;
}

TEST(GlobalFrameViewTree, EveryElementKind) {
  const std::string dump = dumpOf(fullGlobalFrame());
  EXPECT_EQ(dump, expectedDump("cases/fullGlobalFrame.tree", dump));
  // Every class rule and every chain rule below the root occurs.
  for (const Row &r : grammarRows())
    if ((r.kind == "CLASS" || r.kind == "CHAIN") && r.name != "pVIEWROOT_globalFrameView") {
      EXPECT_NE(dump.find(" " + r.name + "\n"), std::string::npos) << r.name;
    }
}

TEST(GlobalFrameViewTree, EmptyListsEndAtOnce) {
  EXPECT_EQ(dumpOf(new MEGlobalFrame),
            "pVIEWROOT_globalFrameView\n"
            "  pglobalFrameView_GlobalFrame\n"
            "    pglobalFrameView_GlobalFrame_name\n"
            "    pglobalFrameView_GlobalFrame_components\n"
            "      pglobalFrameView_GlobalFrame_components_end\n"
            "    pglobalFrameView_GlobalFrame_setSize\n");
}

// A long list is built and dumped in model order, without recursion as deep
// as the list; a second run releases the first run's tree.
TEST(GlobalFrameViewTree, LongListInModelOrder) {
  MEGlobalFrame *global = new MEGlobalFrame;
  const int n = 5000;
  for (int i = 0; i < n; ++i)
    global->get_components()->insertAtEnd(i % 2 ? static_cast<LanguageObject *>(new MEHeading)
                                                : new MEParagraph);
  const std::string dump = dumpOf(global);
  EXPECT_EQ(dump, dumpOf(global));
  const std::string pair =
      "      pglobalFrameView_GlobalFrame_components_elem_Paragraph\n"
      "        pglobalFrameView_Paragraph\n"
      "          pglobalFrameView_Paragraph_styleSheetBlock\n"
      "          pglobalFrameView_Paragraph_fragments\n"
      "            pglobalFrameView_Paragraph_fragments_end\n"
      "      pglobalFrameView_GlobalFrame_components_elem_Heading\n"
      "        pglobalFrameView_Heading\n"
      "          pglobalFrameView_Heading_styleSheetBlock\n"
      "          pglobalFrameView_Heading_text\n"
      "          pglobalFrameView_Heading_level\n";
  std::string::size_type at = dump.find(pair), count = 0;
  while (at != std::string::npos && dump.compare(at, pair.size(), pair) == 0) {
    ++count;
    at += pair.size();
  }
  EXPECT_EQ(count, std::string::size_type(n / 2));
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(dump.substr(at, 50), "      pglobalFrameView_GlobalFrame_components_end\n");
}

// The builders refuse a required child that is missing (a form element's
// condition, a table cell's frame), before the element's own rule is made.
TEST(GlobalFrameViewTree, RequiredSubelementIsMissing) {
  MEGlobalFrame *noCondition = new MEGlobalFrame;
  MEFormular *form = new MEFormular;
  form->get_elements()->insertAtEnd(new MEFormularCheckboxElement);
  noCondition->get_components()->insertAtEnd(form);
  MEGlobalFrame *noContent = new MEGlobalFrame;
  METable *table = new METable;
  METableRow *row = new METableRow;
  row->get_cells()->insertAtEnd(new METableCell);
  table->get_rows()->insertAtEnd(row);
  noContent->get_components()->insertAtEnd(table);
  for (MEGlobalFrame *global : {noCondition, noContent}) {
    gf::RunScope scope;
    try {
      global->buildTree_globalFrameView();
      ADD_FAILURE() << "built";
    } catch (const VLString &e) {
      EXPECT_STREQ(e.getString(), "Required subelement is missing");
    }
  }
}

}  // namespace
