// The path reading of the views' trees as a command of the editor:
// ::treePath::eval, which the core calls, reads the referring elements of an
// IVALUE path from the model in C++ and the other paths through
// ::c::evalSimplePathExpression (scripts/base/access.tcl).
#ifndef WM_APP_TREEPATHS_H
#define WM_APP_TREEPATHS_H

#include <tcl.h>

// Registers the command in the interpreter (again: it takes its name back
// from whatever holds it). TCL_OK, or TCL_ERROR when the namespace cannot
// be made.
int registerTreePathCommands(Tcl_Interp* interp);

#endif
