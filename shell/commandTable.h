// The table of the ::c commands: full names and handlers in registration
// order. The generic commands come from shell/genericCommands.def, the
// per-type ones from the metamodel table (commands/), ::c::getFormattedText
// last.
#ifndef WM_SHELL_COMMANDTABLE_H
#define WM_SHELL_COMMANDTABLE_H

#include <tcl.h>

#include <vector>

struct CommandEntry {
  const char* fullName;  // "::c::" and the short name
  Tcl_ObjCmdProc* proc;
};

// All 282 entries, in registration order.
const std::vector<CommandEntry>& commandTable();

// Registers the whole table in the interpreter (namespace ::c first). Always
// TCL_OK. Defined in shell/commands.cpp.
int registerCommands(Tcl_Interp* interp);

#define WM_GENERIC_COMMAND(shortName) \
  int cmd_##shortName(ClientData, Tcl_Interp*, int, Tcl_Obj* const[]);
#include "shell/genericCommands.def"

#endif
