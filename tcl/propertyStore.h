// The property store the core keeps per handle, as commands of the editor:
// ::vlProperty::get and ::vlProperty::set (a dict per handle in the
// variable ::vlProperty::store, which scripts/layers/common/store.tcl makes and empties).
#ifndef WM_TCL_PROPERTYSTORE_H
#define WM_TCL_PROPERTYSTORE_H

#include <tcl.h>

// Registers the commands in the interpreter (again: they take their names
// back from whatever holds them). TCL_OK, or TCL_ERROR when the namespace
// cannot be made.
int registerPropertyCommands(Tcl_Interp* interp);

// Drops the properties stored for the object's handle (an object that goes
// away: a handle that names its address later names another object).
// Nothing happens without an interpreter or a store that holds a dict.
void forgetProperties(const void* object);

#endif
