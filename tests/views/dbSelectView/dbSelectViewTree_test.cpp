// The select-option view's tree: its tables against the builder rows
// and the numbering of its design, and the trees that runs build (preorder
// dumps of rule names).
#include "views/dbSelectView/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/common/treeTests.h"

namespace db = dbSelectView;

namespace {

// The lists have one entry per rule or per visit map: 28 rules over 22 symbols, numbered 0 to 21,
// then the sizes of the three visit maps, then each rule's left-hand-side symbol in rule order.
// Symbol 20 stands five times in a row, which fits the end rule and the four expression cells of a
// parameter's list. Renumbering the grammar's rules or symbols means changing these rows with it.
TEST(DbSelectViewTables, NumbersAndClassRows) {
  WM_EXPECT_FRAME_NUMBERS(db, 28, 22, (db::VS1MAP, db::VS2MAP, db::VS3MAP), ({28, 24, 3}),
                          ({21, 21, 2, 20, 20, 20, 20, 20, 19, 17, 6,  16, 7, 15,
                            14, 13, 8, 12, 11, 10, 9,  5,  4,  3,  18, 1,  0, 0}));
}

// Supplies the dumpOf used below: one rule name per line, indented two more spaces for each level
// of the tree.
WM_TREE_DUMP_OF(dbSelectView, FormularDataSourceSelectOption)

const char* const optionHead =
    "pVIEWROOT_dbSelectView\n"
    "  pdbSelectView_FormularDataSourceSelectOption\n"
    "    pdbSelectView_FormularDataSourceSelectOption_values\n"
    "    pdbSelectView_FormularDataSourceSelectOption_params\n";
// Six spaces put the end cell one level below the params line that closes optionHead, so it has to
// follow that line or the params cells.
const char* const optionEnd = "      pdbSelectView_FormularDataSourceSelectOption_params_end\n";

// An option without parameters: the values leaf and the end cell alone.
TEST(DbSelectViewTree, NoParameter) {
  // The std::string conversion is needed because two const char pointers cannot be added.
  EXPECT_EQ(dumpOf(new MEFormularDataSourceSelectOption), std::string(optionHead) + optionEnd);
}

// Each expression kind in its own cell rule, in the role's order (the
// grammar takes any number of expressions); a parameter without one has
// the end cell alone.
TEST(DbSelectViewTree, EveryExpressionKindAndAnEmptyParameter) {
  MEFormularDataSourceSelectOption* option = new MEFormularDataSourceSelectOption;
  MEDataSourceActualParam* all = new MEDataSourceActualParam;
  // The four inserts must keep the order of the blocks in expressions below, since the dump is
  // compared as one exact string.
  all->get_expressions()->insertAtEnd(new MEWebNodeConstantExpression);
  all->get_expressions()->insertAtEnd(new MEWebNodeComputedExpression);
  all->get_expressions()->insertAtEnd(new MEWebNodeVariableExpression);
  all->get_expressions()->insertAtEnd(new MEWebNodeColumnExpression);
  option->get_params()->insertAtEnd(all);
  option->get_params()->insertAtEnd(new MEDataSourceActualParam);
  // Shared by both parameters: it stops at the list's own line, so what the list holds can be
  // appended separately.
  const std::string param =
      "      pdbSelectView_FormularDataSourceSelectOption_params_elem\n"
      "        pdbSelectView_DataSourceActualParam\n"
      "          pdbSelectView_DataSourceActualParam_formalParam\n"
      "          pdbSelectView_DataSourceActualParam_keyword1\n"
      "          pdbSelectView_DataSourceActualParam_expressions\n";
  const std::string expressions =
      "            pdbSelectView_DataSourceActualParam_expressions_elem_WebNodeConstantExpression\n"
      "              pdbSelectView_WebNodeConstantExpression\n"
      "                pdbSelectView_WebNodeConstantExpression_keyword1\n"
      "                pdbSelectView_WebNodeConstantExpression_value\n"
      "                pdbSelectView_WebNodeConstantExpression_keyword2\n"
      "            pdbSelectView_DataSourceActualParam_expressions_elem_WebNodeComputedExpression\n"
      "              pdbSelectView_WebNodeComputedExpression\n"
      "                pdbSelectView_WebNodeComputedExpression_keyword1\n"
      "                pdbSelectView_WebNodeComputedExpression_value\n"
      "                pdbSelectView_WebNodeComputedExpression_keyword2\n"
      "            pdbSelectView_DataSourceActualParam_expressions_elem_WebNodeVariableExpression\n"
      "              pdbSelectView_WebNodeVariableExpression\n"
      "                pdbSelectView_WebNodeVariableExpression_content\n"
      "            pdbSelectView_DataSourceActualParam_expressions_elem_WebNodeColumnExpression\n"
      "              pdbSelectView_WebNodeColumnExpression\n"
      "                pdbSelectView_WebNodeColumnExpression_content\n";
  // Indented like the element cells, because cells are dumped as siblings and not nested in one
  // another.
  const std::string expressionsEnd =
      "            pdbSelectView_DataSourceActualParam_expressions_end\n";
  // The first param takes the four expressions and an end, the second an end alone, and optionEnd
  // closes the outer list once.
  EXPECT_EQ(dumpOf(option),
            optionHead + param + expressions + expressionsEnd + param + expressionsEnd + optionEnd);
}

}  // namespace
