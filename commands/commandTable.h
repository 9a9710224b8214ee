// The table of the ::c commands: full names and handlers in registration
// order. The generic commands come from commands/genericCommands.def, the
// per-type ones from the metamodel table (commands/), ::c::getFormattedText
// last; app/commands.h registers it.
#ifndef WM_COMMANDS_COMMANDTABLE_H
#define WM_COMMANDS_COMMANDTABLE_H

#include <vector>

#include "tcl/objCommands.h"

// An entry: its name is "::c::" and the short name.
using CommandEntry = ObjCommand;

// All 284 entries, in registration order.
const std::vector<CommandEntry>& commandTable();

#endif
