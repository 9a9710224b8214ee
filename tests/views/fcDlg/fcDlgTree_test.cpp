// The form-condition dialog's tree: its tables against the builder rows
// and the numbering of its design, and the trees that runs build (preorder
// dumps of rule names).
#include "views/fcDlg/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/common/treeTests.h"

namespace fc = fcDlg;

namespace {

TEST(FcDlgTables, NumbersAndClassRows) {
  WM_EXPECT_FRAME_NUMBERS(fc, 10, 8, (fc::VS1MAP, fc::VS2MAP), ({10, 6}),
                          ({7, 7, 5, 4, 3, 2, 6, 1, 0, 0}));
}

WM_TREE_DUMP_OF(fcDlg, FormularCondition)

// The condition leaf, then the parameters in the role's order, each with
// its value and formal-parameter leaves; the list ends in its end cell
// (alone for none).
TEST(FcDlgTree, NoneAndTwoParameters) {
  MEFormularCondition* condition = new MEFormularCondition;
  wmtest::expectListDumps(
      [&] { return dumpOf(condition); },
      [&] { condition->get_params()->insertAtEnd(new MEFormularConditionActualParam); }, 2,
      // the condition, its leaf and its list
      "pVIEWROOT_fcDlg\n"
      "  pfcDlg_FormularCondition\n"
      "    pfcDlg_FormularCondition_condition\n"
      "    pfcDlg_FormularCondition_params\n",
      // a parameter
      "      pfcDlg_FormularCondition_params_elem\n"
      "        pfcDlg_FormularConditionActualParam\n"
      "          pfcDlg_FormularConditionActualParam_value\n"
      "          pfcDlg_FormularConditionActualParam_formalparam\n",
      // the list's end
      "      pfcDlg_FormularCondition_params_end\n");
}

}  // namespace
