// The code generator's check of a name's form as a command of the editor:
// ::codeGen::nameRefusal, which the properties pane asks.
#ifndef WM_APP_NAMEREFUSALS_H
#define WM_APP_NAMEREFUSALS_H

#include <tcl.h>

// Registers the command in the interpreter. TCL_OK, or TCL_ERROR when the
// namespace cannot be made.
int registerNameRefusalCommands(Tcl_Interp* interp);

#endif
