// The navigation-bar view's tree: its tables against the builder rows
// and the numbering of its design, and the trees that runs build (preorder
// dumps of rule names).
#include "views/navigationBarView/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/common/treeTests.h"

namespace nb = navigationBarView;

namespace {

TEST(NavigationBarViewTables, NumbersAndClassRows) {
  WM_EXPECT_FRAME_NUMBERS(nb, 10, 8, (nb::VS1MAP, nb::VS2MAP, nb::VS3MAP), ({10, 5, 3}),
                          ({7, 7, 5, 6, 3, 4, 2, 1, 0, 0}));
}

WM_TREE_DUMP_OF(navigationBarView, NavigationBar)

// The bar's children in rule order (the alignment leaf last, though the
// builder makes it after the list); the entries in the role's order.
TEST(NavigationBarViewTree, NoneAndThreeEntries) {
  MENavigationBar* bar = new MENavigationBar;
  wmtest::expectListDumps([&] { return dumpOf(bar); },
                          [&] { bar->get_elements()->insertAtEnd(new MENavigationBarElement); }, 3,
                          // the bar, its style-sheet leaf and its list
                          "pVIEWROOT_navigationBarView\n"
                          "  pnavigationBarView_NavigationBar\n"
                          "    pnavigationBarView_NavigationBar_styleSheetBlock\n"
                          "    pnavigationBarView_NavigationBar_elements\n",
                          // an entry
                          "      pnavigationBarView_NavigationBar_elements_elem\n"
                          "        pnavigationBarView_NavigationBarElement\n"
                          "          pnavigationBarView_NavigationBarElement_target\n",
                          // the list's end and the alignment leaf
                          "      pnavigationBarView_NavigationBar_elements_end\n"
                          "    pnavigationBarView_NavigationBar_alignment\n");
}

}  // namespace
