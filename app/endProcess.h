// ::wm::endProcess pid: ends a process the editor started (a Ghostscript
// under the progress window that the user cancelled).
#ifndef WM_APP_ENDPROCESS_H
#define WM_APP_ENDPROCESS_H

#include <tcl.h>

// Registers the command in the interpreter. TCL_OK, or TCL_ERROR when the
// namespace cannot be made.
int registerEndProcessCommand(Tcl_Interp* interp);

#endif
