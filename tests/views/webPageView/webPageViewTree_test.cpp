// The web page view's tree: its tables against the counts of its design and
// against the builder rows, the chain rules the coercions insert,
// the tree a page with every element kind builds (a preorder dump of rule
// names), long lists, and the builders' refusals.
#include "views/webPageView/frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/fatal.h"
#include "tests/views/common/treeTests.h"
#include "tests/common/elementMakers.h"
#include "tests/views/webPageView/webPageViewStubs.h"

namespace wp = webPageView;

namespace {

using wmtest::pageWithFrame;

#define WM_FRAME_GRAMMAR "views/webPageView/grammar.def"
#define WM_FRAME_SCOPE wp
#include "tests/views/common/grammarRows.inc"

TEST(WebPageViewTables, CountsOfRulesAndSymbols) {
  // 227 rules: 45 class rules, 88 leaves, 18 lists with their 18 end rules
  // and 47 cells, the 8 chain rules, the check box's type node and the root
  // rule (chains too: the coercions of their symbols wrap a bare name leaf
  // and a page), and the childless root rule. 179 symbols: 161 with a
  // coercion, one inner symbol per list.
  EXPECT_EQ(wp::Rule::_COUNT, 227);
  EXPECT_EQ(wp::Sym::_COUNT, 179);
  EXPECT_EQ(kindCounts(grammarRows()), (std::map<std::string, int>{{"CLASS", 45},
                                                                   {"LEAF", 88},
                                                                   {"LIST", 18},
                                                                   {"END", 18},
                                                                   {"CELL", 47},
                                                                   {"CHAIN", 10},
                                                                   {"RULE", 1},
                                                                   {"SYMBOL", 161},
                                                                   {"CHAIN_SYMBOL", 18}}));
}

TEST(WebPageViewTables, ClassRowsMatchTheBuilderTable) { WM_EXPECT_CLASS_ROWS_FIT(wp); }

// ---------------------------------------------------------------------------
// Trees.

std::string expectedDump(const std::string& name, const std::string& dump) {
  return wmtest::expectedDump(WM_WEBPAGEVIEW_TEST_DIR, name, dump);
}

WM_TREE_DUMP_OF(webPageView, WebPage)

MEFrame* frameOf(MEWebPage* p) { return dynamic_cast<MEFrame*>(p->get_frame()->getFirst()); }

// A page holding every element kind the view builds, several kinds in one
// list in a mixed order.
MEWebPage* fullPage() {
  MEWebPage* page = pageWithFrame();
  MEWebNodeFormalParam* param = new MEWebNodeFormalParam;
  for (LanguageObject* t : std::vector<LanguageObject*>{
           new MEDBString, new MEDBInteger, new MEDBFloat, new MEDBDouble, new MEDBBigInt,
           new MEDBDate, new MEDBTimeStamp, new MEDBBoolean, new MEDBBlob})
    param->get_type()->insertAtEnd(t);
  page->get_formalParameter()->insertAtEnd(param);
  page->get_formalParameter()->insertAtEnd(new MEWebNodeFormalParam);

  wmtest::addEveryComponentKind(frameOf(page)->get_components(), new MEFrame);
  return page;
}

TEST(WebPageViewTree, EveryElementKind) {
  const std::string dump = dumpOf(fullPage());
  EXPECT_EQ(dump, expectedDump("cases/fullPage.tree", dump));
  // Every class rule and every chain rule below the root occurs.
  for (const Row& r : grammarRows())
    if ((r.kind == "CLASS" || r.kind == "CHAIN") && r.name != "pVIEWROOT_webPageView") {
      EXPECT_NE(dump.find(" " + r.name + "\n"), std::string::npos) << r.name;
    }
}

TEST(WebPageViewTree, EmptyListsEndAtOnce) {
  const std::string dump = dumpOf(pageWithFrame());
  EXPECT_EQ(dump, expectedDump("cases/emptyPage.tree", dump));
}

// A long list is built and dumped in model order, without recursion as deep
// as the list.
TEST(WebPageViewTree, LongListInModelOrder) {
  MEWebPage* page = pageWithFrame();
  const int n = 5000;
  for (int i = 0; i < n; ++i) frameOf(page)->get_components()->insertAtEnd(new MEParagraph);
  const std::string dump = dumpOf(page);
  const std::string cell =
      "          pwebPageView_Frame_components_elem_Paragraph\n"
      "            pwebPageView_Paragraph\n"
      "              pwebPageView_Paragraph_styleSheetBlock\n"
      "              pwebPageView_Paragraph_fragments\n"
      "                pwebPageView_Paragraph_fragments_end\n";
  wmtest::expectRunThen(dump, cell, n, "          pwebPageView_Frame_components_end\n");
}

// The builders refuse a required child that is missing, before the
// element's own rule is made.
TEST(WebPageViewTree, RequiredSubelementIsMissing) {
  MEWebPage* noFrame = new MEWebPage;
  MEWebPage* noCondition = pageWithFrame();
  frameOf(noCondition)->get_components()->insertAtEnd(new MEFormular);
  MEFormular* form = dynamic_cast<MEFormular*>(frameOf(noCondition)->get_components()->getFirst());
  form->get_elements()->insertAtEnd(new MEFormularTextElement);
  MEWebPage* noContent = pageWithFrame();
  frameOf(noContent)->get_components()->insertAtEnd(wmtest::tableOfOneCell(nullptr, false));
  for (MEWebPage* page : {noFrame, noCondition, noContent}) {
    wp::RunScope scope;
    EXPECT_EQ(thrownText([&] { page->buildTree_webPageView(); }), "Required subelement is missing");
  }
}

// ---------------------------------------------------------------------------
// Runs.

// A reference of a list output, of its action connection or of an output
// element to an element that was destroyed reads as unset, whichever role
// holds it: the run works, and the reference can be set again through the
// model.
TEST(WebPageViewRuns, AReferenceToADestroyedElementReadsAsUnset) {
  tclEval(rootViewDrawingStubs);
  tclEval(webPageViewDrawingStubs);
  MEWebPage* page = pageWithFrame();
  MEListOutputElement* list = new MEListOutputElement;
  MEActionConnection* connection = new MEActionConnection;
  MEListOutputActualParam* actual = new MEListOutputActualParam;
  connection->get_actualParams()->insertAtEnd(actual);
  list->get_actionConnections()->insertAtEnd(connection);
  MEParagraph* para = new MEParagraph;
  MEOutputElement* out = new MEOutputElement;
  para->get_fragments()->insertAtEnd(out);
  frameOf(page)->get_components()->insertAtEnd(list);
  frameOf(page)->get_components()->insertAtEnd(para);
  const std::vector<ObservedRef*> roles = {
      list->get_dataSource(),      list->get_navigationElement(),
      list->get_styleSheetBlock(), connection->get_action(),
      actual->get_formalParam(),   actual->get_columnRef(),
      out->get_content(),          out->get_link()};
  for (ObservedRef* role : roles) {
    MEDataSourceDB* gone = new MEDataSourceDB;
    role->setValue(VLObjectPointer(gone));
    EXPECT_EQ(thrownText([&] { runProcessor_webPageView(page); }), "");
    delete gone;
    EXPECT_EQ(role->getRef(), nullptr);
    EXPECT_EQ(thrownText([&] { runProcessor_webPageView(page); }), "");
    EXPECT_FALSE(wp::Running());
    MEDataSourceDB* again = new MEDataSourceDB;
    EXPECT_EQ(thrownText([&] { role->setValue(VLObjectPointer(again)); }), "");
    EXPECT_EQ(thrownText([&] { runProcessor_webPageView(page); }), "");
    EXPECT_EQ(thrownText([&] { role->setValue(VLObjectPointer(nullptr)); }), "");
    delete again;
  }
}

}  // namespace
