// Commands written in C++ registered as a table: each name with its
// procedure, made in the interpreter in one call.
#ifndef WM_TCL_OBJCOMMANDS_H
#define WM_TCL_OBJCOMMANDS_H

#include <tcl.h>

#include <cstddef>
#include <initializer_list>

struct ObjCommand {
  const char* name;  // the command's full name
  Tcl_ObjCmdProc* proc;
};

// Makes each command of the table (count of them from first) in the
// interpreter, in the table's order, without client data or a delete
// procedure. Returns TCL_OK.
inline int createObjCommands(Tcl_Interp* interp, const ObjCommand* first, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    Tcl_CreateObjCommand(interp, first[i].name, first[i].proc, nullptr, nullptr);
  return TCL_OK;
}
inline int createObjCommands(Tcl_Interp* interp, std::initializer_list<ObjCommand> table) {
  return createObjCommands(interp, table.begin(), table.size());
}

#endif
