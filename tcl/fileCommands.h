// The scripts' way to the file system: the commands ::wm::file::* (read,
// write, inside, copy, move, remove, privateFolder, lock, unlock,
// randomWord) over the
// file module (runtime/userFiles.h); tcl/fileCommands.cpp says each.
#ifndef WM_TCL_FILECOMMANDS_H
#define WM_TCL_FILECOMMANDS_H

#include <tcl.h>

// Registers the commands in the interpreter. TCL_OK, or TCL_ERROR when the
// namespace cannot be made.
int registerFileCommands(Tcl_Interp* interp);

#endif
