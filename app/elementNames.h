// The element names the views and the editor's windows show, read from the
// model in C++: the editor's commands ::vlDraw::getSimpleName,
// ::vlDraw::getShortName, ::vlDraw::getFullName and
// ::vlDraw::getRelativeName, which the core and our Tcl layer call; and
// ::wm::names::missingRequired, the element and role a failed processor run
// found empty, named for the user, ::wm::names::failedAt, the element it
// failed at (::wm::names::noteFailedAt notes one from a script of the
// run), ::wm::names::failedParts, the elements its error names one by
// one, ::wm::names::label, an element as messages name it
// (scripts/windows/userMessages.tcl), and ::wm::names::shown, a name cut
// as those labels cut theirs.
#ifndef WM_APP_ELEMENTNAMES_H
#define WM_APP_ELEMENTNAMES_H

#include <tcl.h>

// Registers the commands in the interpreter (again: the commands take their
// names back from whatever holds them). TCL_OK, or TCL_ERROR when the
// namespace cannot be made.
int registerElementNameCommands(Tcl_Interp* interp);

#endif
