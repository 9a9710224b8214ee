// The element names the views and the editor's windows show, read from the
// model in C++: the editor's commands ::wm::names::getSimpleName,
// ::wm::names::getFullName and ::wm::names::getRelativeName, and
// ::wm::names::install, which puts them in the place of the procedures of
// the same names in ::vlDraw (scripts/common.tcl says when); and
// ::wm::names::missingRequired, the element and role a failed processor run
// found empty, named for the user, and ::wm::names::failedElement, the
// element it failed at (scripts/userMessages.tcl).
#ifndef WM_SHELL_ELEMENTNAMES_H
#define WM_SHELL_ELEMENTNAMES_H

#include <tcl.h>

// Registers the commands in the interpreter. TCL_OK, or TCL_ERROR when the
// namespace cannot be made.
int registerElementNameCommands(Tcl_Interp* interp);

#endif
