// The table of the ::c commands: full names and handlers in registration
// order. The generic commands come from commands/genericCommands.def, the
// per-type ones from the metamodel table (commands/), ::c::getFormattedText
// last; app/commands.h registers it.
#ifndef WM_COMMANDS_COMMANDTABLE_H
#define WM_COMMANDS_COMMANDTABLE_H

#include <tcl.h>

#include <vector>

struct CommandEntry {
  const char* fullName;  // "::c::" and the short name
  Tcl_ObjCmdProc* proc;
};

// All 282 entries, in registration order.
const std::vector<CommandEntry>& commandTable();

#endif
