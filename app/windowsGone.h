// The editor's windows destroyed by another X client: what X says of them
// afterwards is no reason to end.
#ifndef WM_APP_WINDOWSGONE_H
#define WM_APP_WINDOWSGONE_H

#include <tcl.h>

// Installs, for the display of the interpreter's main window, the error
// handler and the watch of destroyed windows (windowsGone.cpp). TCL_OK,
// or TCL_ERROR without a main window.
int registerWindowsGone(Tcl_Interp* interp);

#endif
