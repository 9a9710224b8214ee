// The scripts' procedures a database view run calls, answering as the drawing
// layers would and keeping nothing: for the runs of tests and benches that
// look at the tree or at memory, not at the drawing.
#ifndef WM_TESTS_VIEWS_DATABASEVIEW_DATABASEVIEWSTUBS_H
#define WM_TESTS_VIEWS_DATABASEVIEW_DATABASEVIEWSTUBS_H

#include "tests/common/rootViewStubs.h"

inline const char* const dataBaseViewDrawingStubs = R"(
foreach name {createDragHandle disableSelectionBorder} { proc ::vlDraw::$name args {} }
proc ::vlDraw::getRelativeName {target owner} { return name }
proc ::c::getValue {role} { return 0x0 }
proc ::vlDraw::createRefText {element state text options} { return $state }
)";

#endif
