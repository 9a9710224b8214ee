// The code generator's answers on names as commands of the editor:
// ::codeGen::nameRefusal, which the properties pane asks, and
// ::codeGen::sessionName, the name of a site's session cookie.
#ifndef WM_APP_NAMEREFUSALS_H
#define WM_APP_NAMEREFUSALS_H

#include <tcl.h>

// Registers the commands in the interpreter. TCL_OK, or TCL_ERROR when the
// namespace cannot be made.
int registerNameRefusalCommands(Tcl_Interp* interp);

#endif
