// The files a generation's run copies, as a command of the editor:
// ::codeGen::writeRunFile, which the generator's copy of an image calls.
#ifndef WM_APP_RUNFILES_H
#define WM_APP_RUNFILES_H

#include <tcl.h>

// Registers the command in the interpreter. TCL_OK, or TCL_ERROR when the
// namespace cannot be made.
int registerRunFileCommands(Tcl_Interp* interp);

#endif
