// The handlers of the generic ::c commands (commands/genericCommands.def),
// the first entries of the command table (commands/commandTable.h).
#ifndef WM_COMMANDS_GENERICCOMMANDS_H
#define WM_COMMANDS_GENERICCOMMANDS_H

#include <tcl.h>

#define WM_GENERIC_COMMAND(shortName, ...) \
  int cmd_##shortName(ClientData, Tcl_Interp*, int, Tcl_Obj* const[]);
#include "commands/genericCommands.def"

#endif
