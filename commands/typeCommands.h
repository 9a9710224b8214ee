// Handlers of the per-type ::c commands (commands/typeCommands.cpp).
#ifndef WM_COMMANDS_TYPECOMMANDS_H
#define WM_COMMANDS_TYPECOMMANDS_H

#include <tcl.h>

// Abstract and Roles go unused, so an abstract type gets both handlers too, matching the
// definitions expanded from the same table.
#define WM_TYPE(T, Abstract, Roles)                                  \
  int cmd_##T##_new(ClientData, Tcl_Interp*, int, Tcl_Obj* const[]); \
  int cmd_##T##_type(ClientData, Tcl_Interp*, int, Tcl_Obj* const[]);
#include "model/metamodel.def"

// Root matters only to the definition, as the class of its one argument.
#define WM_PROCESSOR(P, Root) \
  int cmd_startProcessor_##P(ClientData, Tcl_Interp*, int, Tcl_Obj* const[]);
#include "model/processors.def"

// Belongs to neither table, so it is declared by hand.
int cmd_getFormattedText(ClientData, Tcl_Interp*, int, Tcl_Obj* const[]);

#endif
