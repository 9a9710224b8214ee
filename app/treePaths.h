// The path reading of scripts/common.tcl's ::treePath::eval as a command of
// the editor: ::wm::paths::eval answers as the procedure, reading the
// referring elements of an IVALUE path from the model in C++, and
// ::wm::paths::install puts it in the procedure's place (scripts/common.tcl
// says when).
#ifndef WM_SHELL_TREEPATHS_H
#define WM_SHELL_TREEPATHS_H

#include <tcl.h>

// Registers the commands in the interpreter. TCL_OK, or TCL_ERROR when the
// namespace cannot be made.
int registerTreePathCommands(Tcl_Interp* interp);

#endif
