// The property store of scripts/common.tcl as commands of the editor:
// ::wm::properties::get and ::wm::properties::set answer as the procedures
// ::vlProperty::get and ::vlProperty::set (a dict per handle in the
// variable ::vlProperty::store), and ::wm::properties::install puts them
// in the procedures' place (scripts/common.tcl says when).
#ifndef WM_SHELL_PROPERTYSTORE_H
#define WM_SHELL_PROPERTYSTORE_H

#include <tcl.h>

// Registers the commands in the interpreter. TCL_OK, or TCL_ERROR when the
// namespace cannot be made.
int registerPropertyCommands(Tcl_Interp* interp);

#endif
