// A processor on the real model classes and value types, in a namespace:
// its class constructor takes the MEWebPage, its class visit keeps the
// element and its VLObjectPointer handle for the subtree, and the Tcl values
// its nodes hold and the layout objects its visit makes go with the tree.
#include <gtest/gtest.h>

#include "model/modelGen.h"
#include "patterns/VisBasicCode.h"
#include "patterns/nonOverlappingSolver.h"
#include "runtime/frame.h"
#include "tcl/BasicTypes.h"

namespace pageTest {
#define WM_FRAME_NAME "pageTest"
#define WM_FRAME_GRAMMAR "tests/runtime/page_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/page_visits.def"
#define WM_FRAME_ELEMENT_HANDLE VLObjectPointer
#include "runtime/frame_decl.inc"

#define WM_FRAME_GRAMMAR "tests/runtime/page_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/page_visits.def"
#include "runtime/frame_impl.inc"

// enclosingElementHandle and enclosingWebPageElement are the frame's, from the
// class row.

void _VS1ppageTest_WebPage(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPppageTest_WebPage, VLObjectPointer> n(node, enclosingElementHandle,
                                                          enclosingWebPageElement, rt::firstVisit);
  n->size = VLPoint(3, 4);
  // Heap objects of the run, deleted with its tree (the sanitizer build
  // reports them if not).
  AdoptNew<VisContainerInterface2>(10, 20, n->elementHandle);
  AdoptNew<NonOverlappingSolver>(n->elementHandle, 10);
  Visit(VS1MAP, n->_desc1);
}

void _VS1ppageTest_WebPage_title(NODEPTR node, const rt::Out&) {
  _TPppageTest_WebPage_title* n = static_cast<_TPppageTest_WebPage_title*>(node);
  n->seen = (*enclosingElementHandle).get() == *enclosingWebPageElement ? "own page" : "other";
}
}  // namespace pageTest

namespace {

TEST(ModelFrame, ClassRuleKeepsTheModelElementAndItsHandle) {
  using namespace pageTest;
  MEWebPage* page = new MEWebPage;
  {
    RunScope run;
    std::size_t actions = TreeSpace.pendingActions();
    NODEPTR p = MkppageTest_WebPage(nullptr, page, MkppageTest_WebPage_title(nullptr));
    Voss_ATTREVAL(MkpVIEWROOT_pageTest(nullptr, p));
    _TPppageTest_WebPage* n = static_cast<_TPppageTest_WebPage*>(p);
    EXPECT_EQ(n->_model, page);
    EXPECT_EQ(n->element, page);
    EXPECT_EQ(n->elementHandle.get(), page);
    EXPECT_EQ(static_cast<_TPppageTest_WebPage_title*>(n->_desc1)->seen.getString(),
              std::string("own page"));
    EXPECT_FALSE(enclosingElementHandle.provided());
    // Two adopted objects, and the nodes with Tcl values.
    EXPECT_GE(TreeSpace.pendingActions(), actions + 2);
  }
  FreeTree();  // releases the Tcl values the nodes hold
  delete page;
}

}  // namespace
