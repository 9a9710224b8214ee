// The watch of the processor runs as a command of the editor:
// ::wm::watchRuns command, which a first drawing under a load's Cancel and
// limits sets.
#ifndef WM_APP_RUNWATCH_H
#define WM_APP_RUNWATCH_H

#include <tcl.h>

// Registers the command in the interpreter. TCL_OK, or TCL_ERROR when the
// namespace cannot be made.
int registerRunWatchCommands(Tcl_Interp* interp);

#endif
