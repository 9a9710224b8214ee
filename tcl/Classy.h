// Initialisation of the object system that the scripts use (the Classy
// commands), built on Tcl's own object system TclOO.
#ifndef WM_TCL_CLASSY_H
#define WM_TCL_CLASSY_H

#include <tcl.h>

// Registers ::Class::reinit, super, private, setprivate, getprivate and
// privatevar. ::Class itself exists once a script calls ::Class::reinit.
// Returns TCL_OK.
int Classy_Init(Tcl_Interp* interp);

#endif
