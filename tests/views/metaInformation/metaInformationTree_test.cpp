// The meta-information view's tree: its tables against the builder rows
// and the numbering of its design, and the trees that runs build (preorder
// dumps of rule names).
#include "views/metaInformation/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/common/treeTests.h"

namespace mi = metaInformation;

namespace {

TEST(MetaInformationTables, NumbersAndClassRows) {
  WM_EXPECT_FRAME_NUMBERS(mi, 15, 13, (mi::VS1MAP, mi::VS2MAP, mi::VS3MAP), ({15, 12, 3}),
                          ({12, 12, 7, 11, 10, 9, 8, 6, 5, 4, 3, 2, 1, 0, 0}));
}

WM_TREE_DUMP_OF(metaInformation, MetaInformation)

// The words around the list stand in rule order; the list keeps the
// elements' order and ends in its end cell (alone for none).
TEST(MetaInformationTree, NoneAndTwoElements) {
  MEMetaInformation* meta = new MEMetaInformation;
  wmtest::expectListDumps([&] { return dumpOf(meta); },
                          [&] { meta->get_elements()->insertAtEnd(new MEMetaInformationElement); },
                          2,
                          // the words before the list, and the list
                          "pVIEWROOT_metaInformation\n"
                          "  pmetaInformation_MetaInformation\n"
                          "    pmetaInformation_MetaInformation_keyword1\n"
                          "    pmetaInformation_MetaInformation_keyword2\n"
                          "    pmetaInformation_MetaInformation_keyword3\n"
                          "    pmetaInformation_MetaInformation_elements\n",
                          // an element's line
                          "      pmetaInformation_MetaInformation_elements_elem\n"
                          "        pmetaInformation_MetaInformationElement\n"
                          "          pmetaInformation_MetaInformationElement_property\n"
                          "          pmetaInformation_MetaInformationElement_keyword1\n"
                          "          pmetaInformation_MetaInformationElement_value\n"
                          "          pmetaInformation_MetaInformationElement_keyword2\n",
                          // the list's end and the word after it
                          "      pmetaInformation_MetaInformation_elements_end\n"
                          "    pmetaInformation_MetaInformation_keyword4\n");
}

}  // namespace
