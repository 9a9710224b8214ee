// The style-sheet-pair dialog's tree: its tables against the counts of its
// design and the builder rows, the left-hand symbols by rule, and
// the trees that the pair's builders make (empty value role, each value
// kind, several values in role order), as preorder dumps of rule names.
#include "views/sspDlg/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/common/treeTests.h"

namespace {

TEST(SspDlgTables, CountsAndLeftHandSymbols) {
  EXPECT_EQ(sspDlg::Rule::_COUNT, 33);
  EXPECT_EQ(sspDlg::Sym::_COUNT, 24);
  const int lhs[] = {23, 23, 23, 23, 23, 23, 23, 23, 23, 22, 6, 21, 7, 20, 8, 19, 9,
                     18, 10, 17, 11, 16, 12, 15, 14, 13, 5,  4, 3,  2, 1,  0, 0};
  for (int r = 0; r < sspDlg::Rule::_COUNT; ++r) EXPECT_EQ(sspDlg::LHSMAP[r], lhs[r]) << r;
  for (int r = 0; r < sspDlg::Rule::_COUNT; ++r)
    EXPECT_EQ(sspDlg::_VisitCount[r], r < 30 ? 2 : 1) << r;
  WM_EXPECT_CLASS_ROWS_FIT(sspDlg);
}

WM_TREE_DUMP_OF(sspDlg, StyleSheetPair)

const char* const pairHead =
    "pVIEWROOT_sspDlg\n"
    "  psspDlg_StyleSheetPair\n"
    "    psspDlg_StyleSheetPair_category\n"
    "    psspDlg_StyleSheetPair_attribute\n"
    "    psspDlg_StyleSheetPair_valueCategory\n"
    "    psspDlg_StyleSheetPair_value\n";

// One pair per value kind: the cell rule of the kind holding the value rule
// and its leaves; no value: the end cell alone.
TEST(SspDlgTree, EachValueKind) {
  struct Case {
    LanguageObject* value;
    const char* cell;
  } cases[] = {
      {nullptr, ""},
      {new MESizeValue,
       "      psspDlg_StyleSheetPair_value_elem_SizeValue\n        psspDlg_SizeValue\n"
       "          psspDlg_SizeValue_measure\n          psspDlg_SizeValue_value\n"},
      {new MEColorValue,
       "      psspDlg_StyleSheetPair_value_elem_ColorValue\n        psspDlg_ColorValue\n"
       "          psspDlg_ColorValue_color\n"},
      {new MEFamilyValue,
       "      psspDlg_StyleSheetPair_value_elem_FamilyValue\n        psspDlg_FamilyValue\n"
       "          psspDlg_FamilyValue_family\n"},
      {new MEStyleValue,
       "      psspDlg_StyleSheetPair_value_elem_StyleValue\n        psspDlg_StyleValue\n"
       "          psspDlg_StyleValue_style\n"},
      {new MEHeadingValue,
       "      psspDlg_StyleSheetPair_value_elem_HeadingValue\n        psspDlg_HeadingValue\n"
       "          psspDlg_HeadingValue_heading\n"},
      {new MEAlignmentValue,
       "      psspDlg_StyleSheetPair_value_elem_AlignmentValue\n        psspDlg_AlignmentValue\n"
       "          psspDlg_AlignmentValue_alignment\n"},
      {new MEListValue,
       "      psspDlg_StyleSheetPair_value_elem_ListValue\n        psspDlg_ListValue\n"
       "          psspDlg_ListValue_listed\n"},
      {new MECustomValue,
       "      psspDlg_StyleSheetPair_value_elem_CustomValue\n        psspDlg_CustomValue\n"
       "          psspDlg_CustomValue_value\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    MEStyleSheetPair* pair = new MEStyleSheetPair;
    if (c.value) pair->get_value()->insertAtEnd(c.value);
    EXPECT_EQ(dumpOf(pair),
              std::string(pairHead) + c.cell + "      psspDlg_StyleSheetPair_value_end\n");
  }
}

// The value role is not bounded on insert: several values build in role
// order.
TEST(SspDlgTree, SeveralValuesInRoleOrder) {
  MEStyleSheetPair* pair = new MEStyleSheetPair;
  pair->get_value()->insertAtEnd(new MEColorValue);
  pair->get_value()->insertAtEnd(new MEListValue);
  pair->get_value()->insertAtEnd(new MEColorValue);
  std::string dump = dumpOf(pair);
  std::vector<std::string> cells;
  for (std::string::size_type at = dump.find("_elem_"); at != std::string::npos;
       at = dump.find("_elem_", at + 1))
    cells.push_back(dump.substr(at + 6, dump.find('\n', at) - at - 6));
  EXPECT_EQ(cells, (std::vector<std::string>{"ColorValue", "ListValue", "ColorValue"}));
}

}  // namespace
