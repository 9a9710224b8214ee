// Registration of the ::c command table (commands/commandTable.h) in the
// interpreter.
#include "app/commands.h"

#include "commands/commandTable.h"
#include "tcl/coreError.h"

int registerCommands(Tcl_Interp* interp) {
  const std::vector<CommandEntry>& table = commandTable();
  // Two passes over the table, in its order. The first evaluates
  // "namespace eval ::c {}" once for each entry (the same namespace each
  // time: every command of the table lives in ::c); one that fails leaves
  // "Could not create ::c namespace" as the interpreter's result and the
  // pass goes on. The second makes every command (createObjCommands, which
  // answers TCL_OK), so a failed namespace step shows in the result only.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (Tcl_Eval(interp, "namespace eval ::c {}") != TCL_OK) {
      Tcl_SetResult(interp, const_cast<char*>("Could not create ::c namespace"), TCL_STATIC);
    }
  }
  int code = createObjCommands(interp, table.data(), table.size());
  // The commands a model script may call, for the sandbox of
  // scripts/base/modelFile.tcl; the result of the passes above stays.
  Tcl_Obj* open = Tcl_NewListObj(0, nullptr);
  for (const std::string& name : modelScriptCommands())
    Tcl_ListObjAppendElement(nullptr, open, Tcl_NewStringObj(name.c_str(), -1));
  Tcl_SetVar2Ex(interp, "::c::modelScriptCommands", nullptr, open, TCL_GLOBAL_ONLY);
  // The texts of the core's errors by their words, for the scripts that
  // tell the errors by their codes.
  publishCoreErrors(interp);
  return code;
}
