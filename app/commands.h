// Registration of the ::c commands in the interpreter.
#ifndef WM_APP_COMMANDS_H
#define WM_APP_COMMANDS_H

#include <tcl.h>

// Registers every ::c command; called once by the application
// initialisation. Returns TCL_OK.
int registerCommands(Tcl_Interp* interp);

#endif
