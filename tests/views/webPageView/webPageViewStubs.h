// The scripts' procedures a web page view run calls that the root view's
// stubs lack, answering as the drawing layers would and keeping nothing:
// for the runs of tests and benches that look at the tree or at memory, not
// at the drawing.
#ifndef WM_TESTS_VIEWS_WEBPAGEVIEW_WEBPAGEVIEWSTUBS_H
#define WM_TESTS_VIEWS_WEBPAGEVIEW_WEBPAGEVIEWSTUBS_H

#include "tests/common/rootViewStubs.h"

inline const char* const webPageViewDrawingStubs = R"(
proc ::vlDraw::createRefText {element state text options} { return $state }
proc ::vlDraw::getRelativeName {element from} { return name }
proc ::getImageId {element} { return img }
proc ::vlDraw::getValidImage {id} { return $id }
proc ::vlDraw::measureImage {name} { return {16 16} }
)";

#endif
