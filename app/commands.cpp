// Registration of the ::c command table (commands/commandTable.h) in the
// interpreter.
#include "app/commands.h"

#include "commands/commandTable.h"

int registerCommands(Tcl_Interp* interp) {
  const std::vector<CommandEntry>& table = commandTable();
  // The namespace is made sure of once per entry of the table, on purpose
  // and not once for all: each command's registration makes sure of its
  // own namespace, as registration is meant to go (it costs microseconds at
  // start-up; keep it so). A failure is reported in the interpreter's
  // result and registration goes on.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (Tcl_Eval(interp, "namespace eval ::c {}") != TCL_OK) {
      Tcl_SetResult(interp, const_cast<char*>("Could not create ::c namespace"), TCL_STATIC);
    }
  }
  return createObjCommands(interp, table.data(), table.size());
}
