// The style-sheet view's tree: its tables against the counts of its design
// and the builder rows, the left-hand symbols and visit counts by
// rule, the trees its builders make (empty sections, blocks and pairs in role
// order), and the spare-length shares its lists would hand out.
#include "views/stylesheetView/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/common/treeTests.h"
#include "tests/common/rootViewStubs.h"

namespace sv = stylesheetView;

namespace {

TEST(StylesheetViewTables, CountsLeftHandSymbolsAndVisits) {
  EXPECT_EQ(sv::Rule::_COUNT, 51);
  EXPECT_EQ(sv::Sym::_COUNT, 38);
  const int lhs[] = {37, 35, 34, 33, 37, 35, 34, 33, 6,  9,  5,  36, 36, 36, 36, 36, 36,
                     36, 36, 36, 32, 31, 14, 15, 16, 17, 18, 19, 20, 21, 13, 11, 8,  7,
                     4,  3,  30, 29, 28, 27, 26, 25, 24, 23, 22, 12, 10, 2,  1,  0,  0};
  for (int r = 0; r < sv::Rule::_COUNT; ++r) {
    EXPECT_EQ(sv::LHSMAP[r], lhs[r]) << r;
    EXPECT_EQ(sv::_VisitCount[r], r <= 10 ? 3 : r <= 35 ? 2 : 1) << r;
  }
  WM_EXPECT_CLASS_ROWS_FIT(sv);
}

WM_TREE_DUMP_OF(stylesheetView, StyleSheet)

TEST(StylesheetViewTree, EmptySheetHasBothEnds) {
  EXPECT_EQ(dumpOf(new MEStyleSheet),
            "pVIEWROOT_stylesheetView\n"
            "  pstylesheetView_StyleSheet\n"
            "    pstylesheetView_StyleSheet_name\n"
            "    pstylesheetView_StyleSheet_custom\n"
            "      pstylesheetView_StyleSheet_custom_end\n"
            "    pstylesheetView_StyleSheet_default\n"
            "      pstylesheetView_StyleSheet_default_end\n");
}

TEST(StylesheetViewTree, BlocksPairsAndValuesInRoleOrder) {
  MEStyleSheet* sheet = new MEStyleSheet;
  MECustomStyleSheetBlock* custom = new MECustomStyleSheetBlock;
  MEStyleSheetPair* sized = new MEStyleSheetPair;
  sized->get_value()->insertAtEnd(new MESizeValue);
  custom->get_pairs()->insertAtEnd(sized);
  custom->get_pairs()->insertAtEnd(new MEStyleSheetPair);
  sheet->get_custom()->insertAtEnd(custom);
  sheet->get_default()->insertAtEnd(new MEHtmlStyleSheetBlock);
  // The sheet down to the custom block's pairs; a pair's cell up to its
  // value list, a size value's cell and the value list's end; the rest.
  const std::string head =
      "pVIEWROOT_stylesheetView\n"
      "  pstylesheetView_StyleSheet\n"
      "    pstylesheetView_StyleSheet_name\n"
      "    pstylesheetView_StyleSheet_custom\n"
      "      pstylesheetView_StyleSheet_custom_elem\n"
      "        pstylesheetView_CustomStyleSheetBlock\n"
      "          pstylesheetView_CustomStyleSheetBlock_pairs\n";
  const std::string pair =
      "            pstylesheetView_CustomStyleSheetBlock_pairs_elem\n"
      "              pstylesheetView_StyleSheetPair\n"
      "                pstylesheetView_StyleSheetPair_category\n"
      "                pstylesheetView_StyleSheetPair_attribute\n"
      "                pstylesheetView_StyleSheetPair_valueCategory\n"
      "                pstylesheetView_StyleSheetPair_value\n";
  const std::string size =
      "                  pstylesheetView_StyleSheetPair_value_elem_SizeValue\n"
      "                    pstylesheetView_SizeValue\n"
      "                      pstylesheetView_SizeValue_measure\n"
      "                      pstylesheetView_SizeValue_value\n";
  const std::string valueEnd = "                  pstylesheetView_StyleSheetPair_value_end\n";
  const std::string tail =
      "            pstylesheetView_CustomStyleSheetBlock_pairs_end\n"
      "          pstylesheetView_CustomStyleSheetBlock_name\n"
      "      pstylesheetView_StyleSheet_custom_end\n"
      "    pstylesheetView_StyleSheet_default\n"
      "      pstylesheetView_StyleSheet_default_elem\n"
      "        pstylesheetView_HtmlStyleSheetBlock\n"
      "          pstylesheetView_HtmlStyleSheetBlock_pairs\n"
      "            pstylesheetView_HtmlStyleSheetBlock_pairs_end\n"
      "          pstylesheetView_HtmlStyleSheetBlock_name\n"
      "      pstylesheetView_StyleSheet_default_end\n";
  EXPECT_EQ(dumpOf(sheet), head + pair + size + valueEnd + pair + valueEnd + tail);
}

// Long lists are walked by the frame's loops: a block of 5,000 pairs and a
// section of 2,000 blocks draw without a deep stack, and again.
TEST(StylesheetViewTree, LongListsRun) {
  tclEval(rootViewDrawingStubs);
  MEStyleSheet* sheet = new MEStyleSheet;
  MECustomStyleSheetBlock* big = new MECustomStyleSheetBlock;
  for (int i = 0; i < 5000; ++i) {
    MEStyleSheetPair* pair = new MEStyleSheetPair;
    pair->get_value()->insertAtEnd(new MEColorValue);
    big->get_pairs()->insertAtEnd(pair);
  }
  sheet->get_custom()->insertAtEnd(big);
  for (int i = 0; i < 2000; ++i) sheet->get_default()->insertAtEnd(new MEHtmlStyleSheetBlock);
  runProcessor_stylesheetView(sheet);
  runProcessor_stylesheetView(sheet);
  EXPECT_FALSE(sv::Running());
}

// The sections and pairs lists share their spare length front to back with
// the kit's share (the view's containers centre their content, so no run of
// the view hands out a spare length): the shares the lists would give.
TEST(StylesheetViewShares, FrontToBack) {
  struct Case {
    int spare, count;
    std::vector<int> shares;
  } cases[] = {{10, 3, {3, 3, 4}}, {5, 2, {2, 3}}, {2, 3, {0, 1, 1}}, {0, 2, {0, 0}}};
  for (const Case& c : cases) {
    std::vector<int> shares;
    int left = c.spare;
    for (int i = 0; i < c.count; ++i) {
      shares.push_back(viewBox::spareShare(left, c.count, i));
      left -= shares.back();
    }
    EXPECT_EQ(shares, c.shares) << c.spare << " over " << c.count;
  }
}

}  // namespace
