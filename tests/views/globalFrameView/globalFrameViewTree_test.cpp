// The global frame view's tree: its tables against the counts of its design
// and against the builder rows, the chain rules the coercions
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

#include "tests/common/elementMakers.h"
#include "tests/views/common/treeTests.h"

namespace gf = globalFrameView;

namespace {

int countKind(rt::RuleKind kind) {
  return static_cast<int>(std::count(gf::_RuleKind.begin(), gf::_RuleKind.end(), kind));
}
// The rules of a kind as "rule: lhs -> first child", sorted.
std::vector<std::string> rulesOfKind(rt::RuleKind kind) {
  std::vector<std::string> out;
  for (int r = 0; r < gf::Rule::_COUNT; ++r)
    if (gf::_RuleKind[r] == kind)
      out.push_back(std::string(gf::_RuleName[r]) + ": " + gf::_SymbolName[gf::LHSMAP[r]] + " -> " +
                    gf::_SymbolName[gf::_RhsSymbol(r, 1)]);
  std::sort(out.begin(), out.end());
  return out;
}

// 197 rules: 35 class rules, 75 leaves, 17 lists with their 17 end rules
// and 43 cells, the seven chain rules (six conditions, a cell's frame), the
// check box's type node and the root rule (chains too), the childless root
// rule; 153 symbols, the last 17 the inner symbols of the lists.
TEST(GlobalFrameViewTables, CountsOfRulesAndSymbols) {
  EXPECT_EQ(gf::Rule::_COUNT, 197);
  EXPECT_EQ(countKind(rt::RuleKind::Class), 35);
  EXPECT_EQ(countKind(rt::RuleKind::Leaf), 75);
  EXPECT_EQ(countKind(rt::RuleKind::List), 17);
  EXPECT_EQ(countKind(rt::RuleKind::End), 17);
  EXPECT_EQ(countKind(rt::RuleKind::Cell), 43);
  EXPECT_EQ(countKind(rt::RuleKind::Chain), 9);
  EXPECT_EQ(countKind(rt::RuleKind::Rule), 1);
  EXPECT_EQ(gf::Sym::_COUNT, 153);
  EXPECT_STREQ(gf::_SymbolName[136], "globalFrameView_FormularSelectElement_options_list");
}

// The chain rules by name: what each wraps (the names the view's visits and
// reports use).
TEST(GlobalFrameViewTables, ChainRules) {
  const std::string f = "globalFrameView_";
  const std::string condition = " -> " + f + "FormularCondition";
  EXPECT_EQ(rulesOfKind(rt::RuleKind::Chain),
            (std::vector<std::string>{
                "pVIEWROOT_globalFrameView: VIEWROOT_globalFrameView -> " + f + "GlobalFrame",
                "p" + f + "FormularCheckboxElement_type: " + f +
                    "FormularCheckboxElement_type -> " + f + "FormularCheckboxElement_name",
                "rule_1: " + f + "FormularCheckboxElement_condition" + condition,
                "rule_2: " + f + "FormularTextElement_condition" + condition,
                "rule_3: " + f + "FormularFileElement_condition" + condition,
                "rule_4: " + f + "FormularPasswordElement_condition" + condition,
                "rule_5: " + f + "FormularTextAreaElement_condition" + condition,
                "rule_6: " + f + "TableCell_content -> " + f + "Frame",
                "rule_7: " + f + "FormularRadioGroupElement_condition" + condition,
            }));
}

TEST(GlobalFrameViewTables, ClassRowsMatchTheBuilderTable) { WM_EXPECT_CLASS_ROWS_FIT(gf); }

// ---------------------------------------------------------------------------
// Trees.

std::string expectedDump(const std::string& name, const std::string& dump) {
  return wmtest::expectedDump(WM_GLOBALFRAMEVIEW_TEST_DIR, name, dump);
}

WM_TREE_DUMP_OF(globalFrameView, GlobalFrame)

// A global frame holding every element kind the view builds; its table's
// cell holds a frame with a frame reference.
MEGlobalFrame* fullGlobalFrame() {
  MEGlobalFrame* global = new MEGlobalFrame;
  MEFrame* inner = new MEFrame;
  inner->get_components()->insertAtEnd(new MEFrameRef);
  wmtest::addEveryComponentKind(global->get_components(), inner);
  return global;
}

TEST(GlobalFrameViewTree, EveryElementKind) {
  const std::string dump = dumpOf(fullGlobalFrame());
  EXPECT_EQ(dump, expectedDump("cases/fullGlobalFrame.tree", dump));
  // Every class rule and every chain rule below the root occurs.
  for (int r = 0; r < gf::Rule::_COUNT; ++r)
    if ((gf::_RuleKind[r] == rt::RuleKind::Class || gf::_RuleKind[r] == rt::RuleKind::Chain) &&
        r != gf::Rule::pVIEWROOT_globalFrameView) {
      EXPECT_NE(dump.find(std::string(" ") + gf::_RuleName[r] + "\n"), std::string::npos)
          << gf::_RuleName[r];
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
  MEGlobalFrame* global = new MEGlobalFrame;
  const int n = 5000;
  for (int i = 0; i < n; ++i)
    global->get_components()->insertAtEnd(i % 2 ? static_cast<LanguageObject*>(new MEHeading)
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
  wmtest::expectRunThen(dump, pair, n / 2, "      pglobalFrameView_GlobalFrame_components_end\n");
}

// The builders refuse a required child that is missing (a form element's
// condition, a table cell's frame), before the element's own rule is made.
TEST(GlobalFrameViewTree, RequiredSubelementIsMissing) {
  MEGlobalFrame* noCondition = new MEGlobalFrame;
  MEFormular* form = new MEFormular;
  form->get_elements()->insertAtEnd(new MEFormularCheckboxElement);
  noCondition->get_components()->insertAtEnd(form);
  MEGlobalFrame* noContent = new MEGlobalFrame;
  noContent->get_components()->insertAtEnd(wmtest::tableOfOneCell(nullptr, false));
  for (MEGlobalFrame* global : {noCondition, noContent}) {
    gf::RunScope scope;
    EXPECT_EQ(thrownText([&] { global->buildTree_globalFrameView(); }),
              "Required subelement is missing");
  }
}

}  // namespace
